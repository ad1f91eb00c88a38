/*
 * Reads a plan from TOML into a Plan and writes a Plan back as TOML. readPlanFile loads the bytes
 * for readPlanText, which parses them and has readTable check the keys and values through one
 * reader for each part. Those readers give up by throwing through refuse, and readPlanText turns
 * the throw, or a parse error, into the string half of PlanOrProblem. They must therefore be
 * called beneath its try block.
 */
#include "sweep/plan.h"

#include <toml++/toml.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "settings/setting_rows.h"
#include "sweep/one_line.h"

namespace sweep {
namespace {

// Thrown inside the reader only; the outside sees the line it carries.
struct Refusal {
  std::string line;
};

// Since this never returns, callers use a pointer right after its null check, and readVaried can
// end on a refusal without returning a value.
[[noreturn]] void refuse(std::string line) { throw Refusal{std::move(line)}; }

// The cast matters where char is signed: bytes of a multibyte character would be negative there
// and count as control characters.
bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

std::string named(std::string_view key) { return "'" + readableText(key, 40) + "'"; }

std::int64_t integerOf(const toml::node& node, const std::string& what) {
  // Null for a TOML float as well, so 10.0 is refused where 10 is accepted.
  const auto* integer = node.as_integer();
  if (!integer) refuse(what + " is not a whole number");
  return integer->get();
}

// Both limits are included: with 1..5, 1 and 5 pass and 6 is refused. Callers that narrow the
// result further rely on this check.
long integerWithin(const toml::node& node, const std::string& what, std::int64_t min,
                   std::int64_t max) {
  const std::int64_t value = integerOf(node, what);
  if (value < min || value > max)
    refuse(what + " is " + std::to_string(value) + ", outside " + std::to_string(min) + ".." +
           std::to_string(max));
  return static_cast<long>(value);
}

// A list is taken as written, order included; a single number is a count, so `seeds = 3` gives 1,
// 2 and 3.
std::vector<std::uint32_t> readSeeds(const toml::node& node) {
  constexpr std::int64_t LargestSeed = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> seeds;
  if (const auto* list = node.as_array()) {
    if (list->empty()) refuse("seeds is an empty list");
    if (list->size() > MaxRuns) refuse("seeds lists more than " + std::to_string(MaxRuns));
    // The set only finds repeats; the vector keeps the order of the file.
    std::set<std::uint32_t> seen;
    for (const toml::node& element : *list) {
      const auto seed = static_cast<std::uint32_t>(integerWithin(element, "a seed", 0, LargestSeed));
      if (!seen.insert(seed).second) refuse("seeds lists " + std::to_string(seed) + " twice");
      seeds.push_back(seed);
    }
    return seeds;
  }
  const long count = integerWithin(node, "seeds", 1, static_cast<std::int64_t>(MaxRuns));
  for (long seed = 1; seed <= count; ++seed) seeds.push_back(static_cast<std::uint32_t>(seed));
  return seeds;
}

std::filesystem::path readSettingsPath(const toml::node& node, const std::filesystem::path& folder) {
  const auto* text = node.as_string();
  if (!text) refuse("settings is not a text");
  const std::string& written = text->get();
  if (written.empty() || std::any_of(written.begin(), written.end(), isControl))
    refuse("settings is not a readable file name");
  // An absolute path in the plan replaces `folder` altogether, by the rules of the / operator.
  const std::filesystem::path path = folder / written;
  std::error_code error;
  // With the error argument, a path that cannot be examined counts as not there instead of
  // throwing past readPlanText's handlers.
  if (!std::filesystem::is_regular_file(path, error))
    refuse("the settings file " + named(written) + " is not there");
  return std::filesystem::absolute(path, error).lexically_normal();
}

std::vector<int> valuesListed(const toml::array& list, const std::string& what,
                              settings::Range range) {
  if (list.empty()) refuse(what + " is an empty list");
  std::vector<int> values;
  std::set<int> seen;
  for (const toml::node& element : list) {
    const int value = static_cast<int>(integerWithin(element, "a value of " + what, range.min, range.max));
    if (!seen.insert(value).second) refuse(what + " lists " + std::to_string(value) + " twice");
    values.push_back(value);
  }
  return values;
}

// From 0 to 10 by 4 gives 0, 4 and 8: `to` is a limit, and is a value itself only when the steps
// land on it.
std::vector<int> valuesStepped(const toml::table& span, const std::string& what,
                               settings::Range range) {
  // Unknown keys are refused before missing ones, so a misspelt `stpe` is named in the message
  // rather than reported as a lack of `step`.
  for (const auto& [key, node] : span)
    if (key != "from" && key != "to" && key != "step")
      refuse(what + " has " + named(key.str()) + "; a range takes from, to and step");
  for (const char* part : {"from", "to", "step"})
    if (!span.contains(part)) refuse(what + " has no " + part);
  const long from = integerWithin(*span.get("from"), what + "'s from", range.min, range.max);
  const long to = integerWithin(*span.get("to"), what + "'s to", range.min, range.max);
  const std::int64_t step = integerOf(*span.get("step"), what + "'s step");
  if (step <= 0) refuse(what + "'s step is " + std::to_string(step) + "; it must be above 0");
  if (from > to) refuse(what + " goes from " + std::to_string(from) + " down to " + std::to_string(to));
  std::vector<int> values;
  for (std::int64_t value = from; value <= to; value += step) values.push_back(static_cast<int>(value));
  return values;
}

VariedSetting readVaried(const toml::key& key, const toml::node& node) {
  const settings::SettingRow* row = settings::findRow(key.str());
  if (!row) refuse("[vary] names " + named(key.str()) + ", which is no setting");
  // From here on the setting goes by the key its row gives, which is also the one stored in the
  // plan.
  const std::string what = row->key();
  if (const auto* list = node.as_array()) return {what, valuesListed(*list, what, row->range)};
  if (const auto* span = node.as_table()) return {what, valuesStepped(*span, what, row->range)};
  refuse(what + " is neither a list nor a range { from, to, step }");
}

// The column decides between keys on the same line, as in an inline table.
bool beforeInFile(const toml::key& a, const toml::key& b) {
  const auto& pa = a.source().begin;
  const auto& pb = b.source().begin;
  return pa.line != pb.line ? pa.line < pb.line : pa.column < pb.column;
}

std::vector<VariedSetting> readVary(const toml::node& node) {
  const auto* table = node.as_table();
  if (!table) refuse("vary is not a table");
  std::vector<const toml::key*> keys;
  // toml++ walks a table in key order, not file order, so the keys are sorted back by position.
  // The order has meaning: the plots put the first varied setting on the x axis and the second on
  // the lines or the y axis.
  for (const auto& [key, value] : *table) keys.push_back(&key);
  std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return beforeInFile(*a, *b); });
  std::vector<VariedSetting> vary;
  for (const toml::key* key : keys) vary.push_back(readVaried(*key, *table->get(key->str())));
  return vary;
}

void refuseTooManyRuns(const Plan& plan) {
  std::size_t runs = plan.seeds.size();
  for (const VariedSetting& setting : plan.vary) {
    // Checked after each factor, so the product is refused long before it could overflow: 10 seeds
    // with 200 and then 60 values go to 2000, then to 120000, which is above MaxRuns.
    runs *= setting.values.size();
    if (runs > MaxRuns)
      refuse("the plan makes more than " + std::to_string(MaxRuns) + " runs");
  }
  if (runs > MaxRuns) refuse("the plan makes more than " + std::to_string(MaxRuns) + " runs");
}

Plan readTable(const toml::table& top, const std::filesystem::path& folder) {
  for (const auto& [key, node] : top)
    if (key != "steps" && key != "every" && key != "seeds" && key != "settings" && key != "vary")
      refuse("the plan has " + named(key.str()) +
             "; it takes steps, every, seeds, settings and [vary]");
  for (const char* needed : {"steps", "seeds"})
    if (!top.contains(needed)) refuse(std::string("the plan gives no ") + needed);
  Plan plan;
  // Read before `every`, whose upper limit it is.
  plan.steps = integerWithin(*top.get("steps"), "steps", 1, MaxSteps);
  if (const toml::node* every = top.get("every"))
    plan.every = integerWithin(*every, "every", 1, plan.steps);
  else if (plan.every > plan.steps)
    plan.every = plan.steps;
  plan.seeds = readSeeds(*top.get("seeds"));
  if (const toml::node* path = top.get("settings")) plan.settingsFile = readSettingsPath(*path, folder);
  if (const toml::node* vary = top.get("vary")) plan.vary = readVary(*vary);
  refuseTooManyRuns(plan);
  return plan;
}

std::string parseProblem(const toml::parse_error& error) {
  const auto& at = error.source().begin;
  return "not TOML at line " + std::to_string(at.line) + ", column " + std::to_string(at.column) +
         ": " + std::string(error.description());
}

// Only the quote and the backslash are escaped: a\b comes out as "a\\b".
std::string tomlQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

template <class Numbers>
std::string listed(const Numbers& numbers) {
  std::string out = "[";
  for (std::size_t i = 0; i < numbers.size(); ++i)
    out += (i ? ", " : "") + std::to_string(numbers[i]);
  return out + "]";
}

}  // namespace

// With 3 seeds and settings of 4 and 5 values this is 60; with nothing varied it is the number of
// seeds. The product is unchecked here, as refuseTooManyRuns has bounded it for plans that were
// read.
std::size_t Plan::runCount() const {
  std::size_t runs = seeds.size();
  for (const VariedSetting& setting : vary) runs *= setting.values.size();
  return runs;
}

PlanOrProblem readPlanText(std::string_view text, const std::filesystem::path& folder) {
  try {
    return readTable(toml::parse(text), folder);
  } catch (const toml::parse_error& error) {
    // The parser's description may hold pieces of the file, so it is made fit for one line too.
    return readableText(parseProblem(error), 200);
  } catch (const Refusal& refusal) {
    return readableText(refusal.line, 200);
  }
}

PlanOrProblem readPlanFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot read " + readableText(file.string(), 120);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) return "cannot read " + readableText(file.string(), 120);
  // A bare file name has an empty parent, which stands for the current folder.
  return readPlanText(text.str(), file.parent_path().empty() ? "." : file.parent_path());
}

std::string writePlanText(const Plan& plan) {
  std::string out = "steps = " + std::to_string(plan.steps) + "\n";
  out += "every = " + std::to_string(plan.every) + "\n";
  out += "seeds = " + listed(plan.seeds) + "\n";
  if (plan.settingsFile) out += "settings = " + tomlQuoted(plan.settingsFile->string()) + "\n";
  // The table comes last because TOML gives every key after its heading to it. With nothing varied
  // it stays empty and reads back as no varied settings.
  out += "\n[vary]\n";
  for (const VariedSetting& setting : plan.vary)
    out += tomlQuoted(setting.key) + " = " + listed(setting.values) + "\n";
  return out;
}

}  // namespace sweep
