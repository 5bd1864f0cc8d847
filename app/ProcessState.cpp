#include "app/ProcessState.h"

namespace korvane {

std::wstring FilePath1;
std::wstring FilePath2;
std::wstring VerifyDigest;
bool AppClosing = false;
bool StartupHashDone = false;

}  // namespace korvane
