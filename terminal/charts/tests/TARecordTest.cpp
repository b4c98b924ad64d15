// The bar and value records the indicator classes keep their lists in.
#include "TABarRecord.h"
#include "TAValueRecord.h"

#include <gtest/gtest.h>

// The index is checked at both ends: reads outside it give 0, and writes there neither change a
// value nor grow the array. SetValue takes the value first and the index second.
TEST(TAValueRecord, ValuesOutsideTheArrayReadZeroAndIgnoreWrites)
{
    CTAValueRecord record(20240102, 93000, 1.5, 2.5, 3.5);
    EXPECT_EQ(3, record.GetValueCount());
    EXPECT_EQ(0.0, record.GetValue(-1));
    EXPECT_EQ(0.0, record.GetValue(3));
    EXPECT_EQ(0.0, record.GetValue(INT_MAX));
    record.SetValue(9.0, 3);
    record.SetValue(9.0, -1);
    EXPECT_EQ(3, record.GetValueCount());
    record.SetValue(9.0, 1);
    EXPECT_EQ(1.5, record.GetValue(0));
    EXPECT_EQ(9.0, record.GetValue(1));
    EXPECT_EQ(3.5, record.GetValue(2));

    // A default record has no values at all, so even index 0 is outside.
    CTAValueRecord empty;
    EXPECT_EQ(0, empty.GetDate());
    EXPECT_EQ(0, empty.GetTime());
    EXPECT_EQ(0, empty.GetValueCount());
    EXPECT_EQ(0.0, empty.GetValue(0));
}

// The call sets the array to three values whatever it held. Calling it on a record that already
// has three must replace them and not append.
TEST(TAValueRecord, SetValues3LeavesExactlyThreeValues)
{
    CTAValueRecord record;
    record.SetValues3(7, 8, CTAValueRecord::NoValue);
    EXPECT_EQ(3, record.GetValueCount());
    EXPECT_EQ(7.0, record.GetValue(0));
    EXPECT_EQ(8.0, record.GetValue(1));
    EXPECT_EQ(CTAValueRecord::NoValue, record.GetValue(2));
    EXPECT_EQ(0.0, record.GetValue(3));
    record.SetValues3(1, 2, 3);
    EXPECT_EQ(3, record.GetValueCount());
    EXPECT_EQ(3.0, record.GetValue(2));
}

// A copy must own its values: the change to the original made after copying does not show in it.
TEST(TAValueRecord, CopiesAndSelfAssignment)
{
    CTAValueRecord record(20240102, 93000, 1, 2, 3);
    CTAValueRecord copy(record);
    record.SetValue(5, 0);
    EXPECT_EQ(1.0, copy.GetValue(0));
    EXPECT_EQ(20240102, copy.GetDate());
    EXPECT_EQ(93000, copy.GetTime());

    // Assigning through a reference to the same object tests that the record does not clear its
    // values before reading them.
    CTAValueRecord& same = record;
    record = same;
    EXPECT_EQ(20240102, record.GetDate());
    EXPECT_EQ(3, record.GetValueCount());
    EXPECT_EQ(5.0, record.GetValue(0));
    EXPECT_EQ(3.0, record.GetValue(2));

    CTAValueRecord assigned;
    assigned = copy;
    EXPECT_EQ(2.0, assigned.GetValue(1));
    EXPECT_EQ(20240102, assigned.GetDate());
}

// Covers the bar record's defaults, its extra values and its copies. As in the value record, an
// extra outside the array reads 0.
TEST(TABarRecord, FieldsExtrasAndCopies)
{
    CTABarRecord empty;
    EXPECT_EQ(0, empty.GetDate());
    EXPECT_EQ(0.0, empty.GetVolume());
    EXPECT_EQ(0, empty.GetExtraCount());
    EXPECT_EQ(0.0, empty.GetExtra(0));

    CTADoubleArray extra;
    extra.Add(11.0);
    extra.Add(22.0);
    CTABarRecord bar(20240102, 0, 100, 110, 95, 105, 1234.5, extra);
    extra[0] = 99.0; // the record holds its own copy
    EXPECT_EQ(11.0, bar.GetExtra(0));
    EXPECT_EQ(22.0, bar.GetExtra(1));
    EXPECT_EQ(0.0, bar.GetExtra(2));
    EXPECT_EQ(0.0, bar.GetExtra(-1));
    EXPECT_EQ(110, bar.GetHigh());
    EXPECT_EQ(95, bar.GetLow());
    EXPECT_TRUE(bar.IsComplete());
    // A single price of 0 is enough to make the bar incomplete.
    bar.SetOpen(0);
    EXPECT_FALSE(bar.IsComplete());

    CTABarRecord copy(bar);
    bar.SetClose(1);
    EXPECT_EQ(105, copy.GetClose());
    EXPECT_EQ(2, copy.GetExtraCount());

    // The extras are the part at risk in a self-assignment, since they live in an array that has
    // to be copied.
    CTABarRecord& same = copy;
    copy = same;
    EXPECT_EQ(2, copy.GetExtraCount());
    EXPECT_EQ(22.0, copy.GetExtra(1));
    EXPECT_EQ(1234.5, copy.GetVolume());

    CTABarRecord assigned;
    assigned = bar;
    EXPECT_EQ(1, assigned.GetClose());
    EXPECT_EQ(11.0, assigned.GetExtra(0));
}

TEST(TABarRecord, RecordsAreDeletedThroughTheirBase)
{
    // The lists own their records as pointers and delete them through the virtual destructor.
    struct CCounted : public CTABarRecord
    {
        // Points at the test's counter, which must outlive the object because the destructor
        // writes to it.
        int* pCount;
        explicit CCounted(int* p) : pCount(p) {}
        ~CCounted() override { ++*pCount; }
    };
    int deleted = 0;
    // The static type is the base, so the count rises only if the delete reaches the derived
    // destructor.
    CTABarRecord* p = new CCounted(&deleted);
    delete p;
    EXPECT_EQ(1, deleted);
}

// The target takes the size of the source in both directions that matter here: six elements shrink
// to two, and an empty source leaves none.
TEST(CopyDoubleArray, ResizesToTheSource)
{
    CTADoubleArray target, source;
    for (int i = 0; i < 6; ++i)
        target.Add(1.0);
    source.Add(4.0);
    source.Add(5.0);
    CopyDoubleArray(target, source);
    ASSERT_EQ(2, target.GetSize());
    EXPECT_EQ(4.0, target[0]);
    EXPECT_EQ(5.0, target[1]);
    // Copying an array onto itself must keep its two elements.
    CopyDoubleArray(target, target);
    EXPECT_EQ(2, target.GetSize());
    CTADoubleArray none;
    CopyDoubleArray(target, none);
    EXPECT_EQ(0, target.GetSize());
}
