#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>

class PictureCellizable;

// Which index rows hold their icon decoded: at most `capacity` at once, the row shown longest ago
// giving its up first, so that a list of a thousand rows costs what a few screenfuls of it do.
class PictureIconCache {
public:
    static constexpr size_t capacity = 48;

    static PictureIconCache& shared();

    // `row` has just shown its decoded icon.
    void touch(PictureCellizable&);
    // `row` holds no decoded icon any more.
    void forget(PictureCellizable&);
    size_t count() const { return m_recent.size(); }

private:
    std::list<PictureCellizable*> m_recent;
    std::unordered_map<PictureCellizable*, std::list<PictureCellizable*>::iterator> m_places;
};
