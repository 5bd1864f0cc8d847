#include "ops/CsvText.h"

#include "win32/StringConv.h"

namespace korvane {

void AppendCsvRecord(std::string& csv, std::initializer_list<std::wstring_view> fields) {
  bool first = true;
  for (const std::wstring_view field : fields) {
    if (!first) csv += ',';
    first = false;
    const std::string text = WideToUtf8(field);
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
      csv += text;
      continue;
    }
    csv += '"';
    for (const char c : text) {
      if (c == '"') csv += '"';
      csv += c;
    }
    csv += '"';
  }
  csv += "\r\n";
}

}  // namespace korvane
