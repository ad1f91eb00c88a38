/*
 * Turns the text of one run's results into a MeasureTable, or into a sentence saying why it was
 * refused. readMeasureTable cuts lines off the front of the text as views; the first must match
 * the header built from MeasureNames, and each later one goes to readRow, which stops the reading
 * when it fails.
 */
#include "sweep/measure_table.h"

#include <charconv>

namespace sweep {
namespace {

std::string expectedHeader() {
  std::string header = "step";
  for (std::string_view name : MeasureNames) header += "," + std::string(name);
  return header;
}

// Splits at commas; a line with a carriage return before its end is read without it.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    // Without a further comma the count is huge and substr clamps it, so the last field runs to
    // the end. An empty line gives one empty field.
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

template <class Number>
bool parseWhole(std::string_view field, Number& value) {
  // The number must use up the whole field, so "12x" and "12 " are refused.
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size() && !field.empty();
}

bool readRow(std::string_view line, MeasureTable& table) {
  const std::vector<std::string_view> fields = fieldsOf(line);
  if (fields.size() != MeasureCount + 1) return false;
  long step = 0;
  Measures measures{};
  if (!parseWhole(fields[0], step)) return false;
  for (std::size_t i = 0; i < MeasureCount; ++i)
    if (!parseWhole(fields[i + 1], measures[i])) return false;
  // Appended only once every field has parsed, which keeps steps and rows the same length.
  table.steps.push_back(step);
  table.rows.push_back(measures);
  return true;
}

}  // namespace

std::variant<MeasureTable, std::string> readMeasureTable(std::string_view text) {
  MeasureTable table;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (lineNumber == 1) {
      // The views point into a temporary header that dies with this condition, so keep the
      // comparison in one expression.
      if (fieldsOf(line) != fieldsOf(expectedHeader())) return std::string("its header is not the measures'");
    } else if (!readRow(line, table)) {
      return "line " + std::to_string(lineNumber) + " is not a row of measures";
    }
  }
  if (lineNumber == 0) return std::string("it is empty");
  if (table.rows.empty()) return std::string("it has no rows");
  return table;
}

}  // namespace sweep
