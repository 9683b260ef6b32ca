/*
 * Takes the lowest returned number first, otherwise the next new one.
 */
#include "station/NumberPool.h"

int TNumberPool::Take()
{
    if (m_returned.empty())
        return m_next++;
    const int number = *m_returned.begin();
    m_returned.erase(m_returned.begin());
    return number;
}
