/*
 * Keeps rows in a list, newest first, with a map from each row to its list position, so that
 * moving or dropping one needs no search. The pointers do not own their rows.
 */
#include "Classes/PictureIconCache.h"

#include "Classes/PictureCellizable.h"

PictureIconCache& PictureIconCache::shared()
{
    static PictureIconCache cache;
    return cache;
}

void PictureIconCache::touch(PictureCellizable& row)
{
    auto found = m_places.find(&row);
    if (found != m_places.end())
        m_recent.erase(found->second);
    m_recent.push_front(&row);
    m_places[&row] = m_recent.begin();
    while (m_recent.size() > capacity) {
        PictureCellizable* oldest = m_recent.back();
        // Both entries go first, so a forget() made during releaseDecodedIcon() finds nothing left
        // to erase.
        m_recent.pop_back();
        m_places.erase(oldest);
        oldest->releaseDecodedIcon();
    }
}

void PictureIconCache::forget(PictureCellizable& row)
{
    auto found = m_places.find(&row);
    if (found == m_places.end())
        return;
    m_recent.erase(found->second);
    m_places.erase(found);
}
