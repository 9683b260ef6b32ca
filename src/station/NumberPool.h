#pragma once
// The numbers a station hands to the radios of a numbered run. A radio under way holds its number;
// one that passed keeps it, one that failed gives it back, and the next radio gets the lowest
// number given back before any new one. So the passed radios carry the numbers from the first on,
// without gaps, in whatever order the ports finish.

#include <set>

class TNumberPool {
public:
    explicit TNumberPool(int first)
        : m_next(first)
    {
    }

    int Take();
    void GiveBack(int number) { m_returned.insert(number); }

private:
    int m_next;
    std::set<int> m_returned;
};
