// The account-verification object's account checks, answered from the query folder.
#include <PLXQueryApi.h>
#include <PLXVerifyApi.h>

#include <string.h>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

class CVerifyResult : public IPLXVerify
{
public:
    PLXVerifyResult record = {};
    const PLXVerifyResult* GetResult() override { return &record; }
};

std::mutex g_verifyLock;
std::map<unsigned long, std::unique_ptr<CVerifyResult>> g_checks;
std::deque<std::pair<int, int>> g_answers;
unsigned long g_nNextCheck = 0x40000000;
int g_nCheckStarts = 0;
PLXParamVerify g_lastCheck = {};

std::string Field(const char* pField, size_t nSize)
{
    size_t n = 0;
    while (n < nSize && pField[n] != 0)
        ++n;
    return std::string(pField, n);
}

// Result code of an account from the folder.
int CheckAccount(const std::string& strRecord, const std::string& strAccount, const std::string& strPassword)
{
    const std::string strFolder = PLXQueryGetFolder() + "\\" + strRecord + "\\" + strAccount;
    const DWORD dwAttr = ::GetFileAttributesA(strFolder.c_str());
    if (strRecord.empty() || dwAttr == INVALID_FILE_ATTRIBUTES || !(dwAttr & FILE_ATTRIBUTE_DIRECTORY))
        return 7;
    std::ifstream in(strFolder + "\\password.txt");
    std::string strStored;
    if (in && std::getline(in, strStored))
    {
        while (!strStored.empty() && (strStored.back() == '\r' || strStored.back() == '\n'))
            strStored.pop_back();
        if (strStored != strPassword)
            return 8;
    }
    return 6;
}

} // namespace

int PLXVerifyStart(const PLXParamVerify* pParam, unsigned long* pnHandle, int* pnStatus)
{
    if (pParam == nullptr || pnHandle == nullptr || pnStatus == nullptr)
        return 0;
    const std::string strAccount = Field(pParam->szAccount, sizeof(pParam->szAccount));
    if (strAccount.empty())
        return 0;
    std::unique_ptr<CVerifyResult> result(new CVerifyResult);
    memcpy(result->record.szAccount, pParam->szAccount, sizeof(result->record.szAccount));
    int nStatus = 0;
    std::pair<int, int> answer(0, 0);
    bool bScripted = false;
    {
        std::lock_guard<std::mutex> lock(g_verifyLock);
        ++g_nCheckStarts;
        g_lastCheck = *pParam;
        if (!g_answers.empty())
        {
            answer = g_answers.front();
            g_answers.pop_front();
            bScripted = true;
        }
    }
    if (bScripted)
    {
        if (answer.first == -1)
            return 0;
        nStatus = answer.first;
        result->record.nResult = answer.second;
    }
    else
        result->record.nResult = CheckAccount(Field(pParam->szServerRecord, sizeof(pParam->szServerRecord)), strAccount,
                                              Field(pParam->szPassword, sizeof(pParam->szPassword)));
    std::lock_guard<std::mutex> lock(g_verifyLock);
    const unsigned long nHandle = g_nNextCheck++;
    g_checks[nHandle] = std::move(result);
    *pnHandle = nHandle;
    *pnStatus = nStatus;
    return 1;
}

int PLXVerifyGetResult(unsigned long nHandle, IPLXVerify** ppResult)
{
    if (ppResult == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(g_verifyLock);
    auto it = g_checks.find(nHandle);
    *ppResult = it != g_checks.end() ? it->second.get() : nullptr;
    return *ppResult != nullptr ? 1 : 0;
}

void PLXVerifyRelease(unsigned long nHandle)
{
    std::lock_guard<std::mutex> lock(g_verifyLock);
    g_checks.erase(nHandle);
}

void PLXVerifyQueueAnswer(int nStatus, int nResult)
{
    std::lock_guard<std::mutex> lock(g_verifyLock);
    g_answers.emplace_back(nStatus, nResult);
}

void PLXVerifyClearAnswers()
{
    std::lock_guard<std::mutex> lock(g_verifyLock);
    g_answers.clear();
}

int PLXVerifyGetStarts()
{
    std::lock_guard<std::mutex> lock(g_verifyLock);
    return g_nCheckStarts;
}

void PLXVerifyGetLastParam(PLXParamVerify* pParam)
{
    std::lock_guard<std::mutex> lock(g_verifyLock);
    if (pParam != nullptr)
        *pParam = g_lastCheck;
}

int PLXVerifyGetCount()
{
    std::lock_guard<std::mutex> lock(g_verifyLock);
    return (int)g_checks.size();
}
