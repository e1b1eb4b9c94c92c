#pragma once

#include <compare>

// A row of a table: its section and its row within the section. Ordered by section, then row.
class NSIndexPath {
public:
    constexpr NSIndexPath() = default;
    static constexpr NSIndexPath indexPathForRow(int row, int section) { return NSIndexPath(section, row); }

    constexpr int section() const { return m_section; }
    constexpr int row() const { return m_row; }

    constexpr auto operator<=>(const NSIndexPath&) const = default;

private:
    constexpr NSIndexPath(int section, int row)
        : m_section(section)
        , m_row(row)
    {
    }

    int m_section { 0 };
    int m_row { 0 };
};
