// CCheckFileName: the names a user may give a file or folder, and the refusal it reports.
#include "CheckFileName.h"

#include <gtest/gtest.h>

#include <ovCommon.h>

#include <string>

// Runs each name with its flag and compares the result code. Flag 1 accepts a backslash inside the
// name but not at its start, and a reserved name before the backslash is still refused. Reserved
// names match with an extension and in either case, while com10 is an ordinary name.
TEST(CheckFileName, NamesAreCheckedByCharacter)
{
    // One character past the longest accepted name, which is MAX_PATH (260) long.
    const std::string strLong(MAX_PATH + 1, 'a');
    const std::string strLongest(MAX_PATH, 'a');
    const struct
    {
        const char* pszName;
        int nFlags;
        CCheckFileName::Result result;
    } cases[] = {
        {"a", 0, CCheckFileName::NameValid},
        {"a.b", 0, CCheckFileName::NameValid},
        {"台積電走勢", 0, CCheckFileName::NameValid},
        {"許功蓋", 0, CCheckFileName::NameValid},   // trail bytes 0x5C are no separators
        {"", 0, CCheckFileName::NameEmpty},
        {"a/b", 0, CCheckFileName::NameBadCharacter},
        {"a\\b", 0, CCheckFileName::NameBadCharacter},
        {"a\\b", 1, CCheckFileName::NameValid},
        {"\\b", 1, CCheckFileName::NameBadCharacter},
        {"a*", 0, CCheckFileName::NameBadCharacter},
        {"a?", 0, CCheckFileName::NameBadCharacter},
        {"a|b", 0, CCheckFileName::NameBadCharacter},
        {"a\tb", 0, CCheckFileName::NameBadCharacter},
        {"con", 0, CCheckFileName::NameReserved},
        {"LPT1.ovp", 0, CCheckFileName::NameReserved},
        {"com10", 0, CCheckFileName::NameValid},
        {"con\\x", 1, CCheckFileName::NameReserved},
        {"a.", 0, CCheckFileName::NameBadEnd},
        {"a ", 0, CCheckFileName::NameBadEnd},
        {strLongest.c_str(), 0, CCheckFileName::NameValid},
        {strLong.c_str(), 0, CCheckFileName::NameTooLong},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCheckFileName::Check(c.pszName, c.nFlags), c.result) << c.pszName << " " << c.nFlags;
    // A null name counts as empty.
    EXPECT_EQ(CCheckFileName::Check(NULL, 0), CCheckFileName::NameEmpty);
}

TEST(CheckFileName, ARefusalIsReportedOnce)
{
    ovSetMessageAnswer(IDOK);
    ovClearMessageLog();
    // A valid name must leave the message log untouched.
    EXPECT_TRUE(CCheckFileName::IsValidName(NULL, "good", 0));
    EXPECT_EQ(ovGetMessageCount(), 0);
    EXPECT_FALSE(CCheckFileName::IsValidName(NULL, "a:b", 0));
    // Stops here on a wrong count, so that record 0 is read only when it exists.
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_EQ(record.strText, CCheckFileName::GetMessage(CCheckFileName::NameBadCharacter));
    // Rules out a match between two empty texts above.
    EXPECT_FALSE(record.strText.IsEmpty());
    // Leaves no answer or log entry behind for later tests.
    ovSetMessageAnswer(0);
    ovClearMessageLog();
}
