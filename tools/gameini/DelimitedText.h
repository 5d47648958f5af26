#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gameini {

// Rows of fields as tab- or comma-separated text, the way spreadsheets exchange them: a field
// holding the separator, a quote or a line break is quoted, with quotes doubled.
class DelimitedText {
 public:
  explicit DelimitedText(char separator) : separator_(separator) {}

  // One row ended by LF.
  void AppendRow(std::span<const std::string> fields, std::string& out) const;
  void AppendRow(const std::vector<std::string>& fields, std::string& out) const {
    AppendRow(std::span<const std::string>(fields), out);
  }
  void AppendRow(std::span<const std::string_view> fields, std::string& out) const;

  struct Row {
    long line = 0;  // line of the text where the row starts, from 1
    std::vector<std::string> fields;
  };
  // Every row of `text` (LF or CR LF line ends, a final line end optional; an empty line is a row
  // of one empty field). Throws RunError naming `file` and the line of a quote left open.
  std::vector<Row> Parse(std::string_view text, const std::string& file) const;

 private:
  // Appends `field`, quoted (quotes doubled) when it holds the separator, a quote or a line break.
  void AppendQuotedField(std::string& out, std::string_view field) const;

  char separator_;
};

}  // namespace gameini
