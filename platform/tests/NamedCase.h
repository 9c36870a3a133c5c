#pragma once
// Lets GoogleTest name a table case by its `name` field in test names and
// failure messages instead of dumping the struct's bytes.

#include <concepts>
#include <ostream>

template <class Case>
requires requires(const Case& c)
{
    {
        c.name
        } -> std::convertible_to<const char*>;
}
std::ostream& operator<<(std::ostream& os, const Case& c)
{
    return os << c.name;
}
