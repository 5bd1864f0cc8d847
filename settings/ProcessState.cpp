#include "settings/ProcessState.h"

namespace korvane {

std::wstring FilePath1;
std::wstring FilePath2;
std::wstring VerifyDigest;
bool AppClosing = false;
bool StartupHashDone = false;
std::wstring LanguageFile;

void ResetProcessState() {
  FilePath1.clear();
  FilePath2.clear();
  VerifyDigest.clear();
  AppClosing = false;
  StartupHashDone = false;
  LanguageFile.clear();
}

}  // namespace korvane
