#pragma once
// A comma-separated table as the counting software of a real set-up writes it: two header
// lines, then one row of whole numbers per line, "\n" line ends. Numbers are written without
// any locale, so the bytes are the same on every machine.

#include <cstdint>
#include <string>
#include <vector>

class CsvTable {
public:
    CsvTable(std::string title, std::vector<std::string> columns);

    void add_row(const std::vector<std::int64_t>& cells);
    std::string text() const;

    // A real number in its shortest exact form ("0.43", "808"), for header texts.
    static std::string number(double value);

private:
    std::string m_text;
    std::size_t m_columns = 0;
};
