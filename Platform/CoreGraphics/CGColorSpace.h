/*
 * Carries the colour model that a bitmap context is created with: it is fixed at construction,
 * decides the pixel format and passes on to the images copied from the context.
 */
#pragma once

#include "Platform/Foundation/NSObject.h"

#include <cstddef>

enum class CGColorSpaceModel {
    Monochrome,
    RGB,
};

class CGColorSpace : public NSObject {
public:
    explicit CGColorSpace(CGColorSpaceModel model)
        : m_model(model)
    {
    }

    CGColorSpaceModel model() const { return m_model; }
    // Colour components without alpha: 1 for gray, 3 for RGB.
    size_t numberOfComponents() const { return m_model == CGColorSpaceModel::Monochrome ? 1 : 3; }

private:
    CGColorSpaceModel m_model;
};

Ref<CGColorSpace> CGColorSpaceCreateDeviceGray();
Ref<CGColorSpace> CGColorSpaceCreateDeviceRGB();
