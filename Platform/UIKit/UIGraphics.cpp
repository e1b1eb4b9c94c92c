/*
 * Keeps a stack of drawing contexts, so nested drawing returns to the outer one; it holds plain
 * pointers, so a context must outlive its pop.
 */
#include "Platform/UIKit/UIGraphics.h"

#include <vector>

namespace {

std::vector<CGContext*>& contextStack()
{
    static std::vector<CGContext*> stack;
    return stack;
}

}

CGContext* UIGraphicsGetCurrentContext()
{
    auto& stack = contextStack();
    return stack.empty() ? nullptr : stack.back();
}

void UIGraphicsPushContext(CGContext& context)
{
    contextStack().push_back(&context);
}

void UIGraphicsPopContext()
{
    auto& stack = contextStack();
    if (!stack.empty())
        stack.pop_back();
}
