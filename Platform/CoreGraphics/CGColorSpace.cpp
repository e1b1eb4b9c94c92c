/*
 * Makes a new colour space object on each call, with the matching model.
 */
#include "Platform/CoreGraphics/CGColorSpace.h"

Ref<CGColorSpace> CGColorSpaceCreateDeviceGray()
{
    return makeRef<CGColorSpace>(CGColorSpaceModel::Monochrome);
}

Ref<CGColorSpace> CGColorSpaceCreateDeviceRGB()
{
    return makeRef<CGColorSpace>(CGColorSpaceModel::RGB);
}
