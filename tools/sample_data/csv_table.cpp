/*
 * Builds the table as one growing string, with both header lines and the column count fixed at
 * construction and rows appended in call order.
 */
#include "csv_table.h"

#include <charconv>
#include <stdexcept>

CsvTable::CsvTable(std::string title, std::vector<std::string> columns) : m_columns(columns.size()) {
    m_text = title + "\n";
    for (std::size_t i = 0; i < columns.size(); ++i)
        m_text += (i ? "," : "") + columns[i];
    m_text += "\n";
}

void CsvTable::add_row(const std::vector<std::int64_t>& cells) {
    if (cells.size() != m_columns)
        throw std::logic_error("CsvTable: a row with the wrong number of cells");
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            m_text += ',';
        m_text += std::to_string(cells[i]);
    }
    m_text += '\n';
}

std::string CsvTable::text() const { return m_text; }

std::string CsvTable::number(double value) {
    char buffer[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same double; it
    // adds no terminating zero, so result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
