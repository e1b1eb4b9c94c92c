#pragma once

#include "Platform/UIKit/UITouch.h"

#include <algorithm>
#include <vector>

// The touches of one delivery: an unordered set of distinct touches.
class UITouchSet {
public:
    UITouchSet() = default;
    explicit UITouchSet(UITouch& touch) { addObject(touch); }

    // Any one member, or null for an empty set.
    UITouch* anyObject() const { return m_touches.empty() ? nullptr : m_touches.front().ptr(); }
    size_t count() const { return m_touches.size(); }
    bool containsObject(const UITouch& touch) const
    {
        return std::any_of(m_touches.begin(), m_touches.end(), [&](const Ref<UITouch>& member) { return member.ptr() == &touch; });
    }
    void addObject(UITouch& touch)
    {
        if (!containsObject(touch))
            m_touches.push_back(touch);
    }
    void removeObject(const UITouch& touch)
    {
        std::erase_if(m_touches, [&](const Ref<UITouch>& member) { return member.ptr() == &touch; });
    }

    auto begin() const { return m_touches.begin(); }
    auto end() const { return m_touches.end(); }

private:
    std::vector<Ref<UITouch>> m_touches;
};
