#pragma once

class CGContext;

// The context a view draws into during drawRect; null outside drawing.
CGContext* UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(CGContext&);
void UIGraphicsPopContext();
