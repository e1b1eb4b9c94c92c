#pragma once

#include "Platform/Foundation/NSObject.h"

#include <functional>
#include <string>
#include <type_traits>

class UIView;

enum class UIViewAnimationCurve {
    EaseInOut,
    EaseIn,
    EaseOut,
    Linear,
};

// The values are those the screens pass as plain integers.
enum class UIViewAnimationTransition {
    None = 0,
    FlipFromLeft = 1,
    FlipFromRight = 2,
    CurlUp = 3,
    CurlDown = 4,
};

// An animation block's did-stop message: a member of the delegate's class that takes the block's
// name, whether all of its animations ran to their end, and its context.
class UIViewAnimationDidStopSelector {
public:
    UIViewAnimationDidStopSelector() = default;
    template<typename T>
    UIViewAnimationDidStopSelector(void (T::*member)(const std::string& animationID, bool finished, void* context))
        : m_send([member](NSObject& delegate, const std::string& animationID, bool finished, void* context) {
            static_assert(std::is_base_of_v<NSObject, T>);
            T* target = dynamic_cast<T*>(&delegate);
            if (!target)
                failOnWrongClass(delegate, typeid(T).name());
            (target->*member)(animationID, finished, context);
        })
    {
    }

    explicit operator bool() const { return static_cast<bool>(m_send); }
    void send(NSObject& delegate, const std::string& animationID, bool finished, void* context) const
    {
        m_send(delegate, animationID, finished, context);
    }

private:
    [[noreturn]] static void failOnWrongClass(const NSObject& delegate, const char* expectedClass);

    std::function<void(NSObject&, const std::string&, bool, void*)> m_send;
};
