#pragma once

// Reads the shipped content files of assets/ for the content suites.

#include <nlohmann/json.hpp>
#include <string>

namespace content_test {

// The parsed file, or a null value when it is missing or does not parse (the test then fails on it).
const nlohmann::json& Table(const std::string& name);
const nlohmann::json& Registry(const std::string& name);
const nlohmann::json& BuildSettings();

// The rows of a table.
const nlohmann::json& Rows(const std::string& table);

// The row whose integer key column `column` equals `value`; a null value when there is none.
const nlohmann::json& RowById(const std::string& table, const std::string& column, long long value);

// The row of a pair-keyed table; a null value when there is none.
const nlohmann::json& RowByPair(const std::string& table, const std::string& first, long long a,
                                const std::string& second, long long b);

// The English text of a Localize key; empty when the key has no row.
std::string English(const std::string& key);

// The placeholder indexes ({0}, {1:N0} ...) a text uses, ascending and without repeats; "{{" and "}}" are
// literals.
std::string Placeholders(const std::string& text);

}  // namespace content_test
