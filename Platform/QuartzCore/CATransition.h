#pragma once

#include "Platform/CoreGraphics/CGImage.h"
#include "Platform/QuartzCore/CAAnimation.h"

#include <string>

inline constexpr const char kCATransitionFade[] = "fade";
inline constexpr const char kCATransitionMoveIn[] = "moveIn";
inline constexpr const char kCATransitionPush[] = "push";
inline constexpr const char kCATransitionReveal[] = "reveal";

// The view transitions of animation blocks, drawn by the same machinery.
inline constexpr const char CATransitionTypeFlipFromLeft[] = "flipFromLeft";
inline constexpr const char CATransitionTypeFlipFromRight[] = "flipFromRight";
inline constexpr const char CATransitionTypeCurlUp[] = "curlUp";
inline constexpr const char CATransitionTypeCurlDown[] = "curlDown";
// Shows nothing: the block only runs for its duration.
inline constexpr const char CATransitionTypeNone[] = "none";

inline constexpr const char kCATransitionFromRight[] = "fromRight";
inline constexpr const char kCATransitionFromLeft[] = "fromLeft";
inline constexpr const char kCATransitionFromTop[] = "fromTop";
inline constexpr const char kCATransitionFromBottom[] = "fromBottom";

// Shows the change just made to a layer (its sublayers swapped, its content changed) as an
// animation from the picture last shown to the new one, once added to the layer.
class CATransition : public CAAnimation {
public:
    static Ref<CATransition> animation() { return adoptRef(*new CATransition); }

    // One of the kCATransition type names; fade unless set.
    const std::string& type() const { return m_type; }
    void setType(std::string type) { m_type = std::move(type); }
    // Where the motion comes from; empty: the type's own default.
    const std::string& subtype() const { return m_subtype; }
    void setSubtype(std::string subtype) { m_subtype = std::move(subtype); }

    // The picture to turn from. Without one, the layer's host is asked for what it last showed.
    CGImage* startPicture() const { return m_startPicture.get(); }
    void setStartPicture(RefPtr<CGImage> picture) { m_startPicture = std::move(picture); }

private:
    CATransition() = default;

    std::string m_type { kCATransitionFade };
    std::string m_subtype;
    RefPtr<CGImage> m_startPicture;
};
