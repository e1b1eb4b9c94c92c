/*
 * Gives a row its icon, preferring one set directly to one decoded from bytes on demand, and
 * reports use of decoded icons to the shared cache.
 */
#include "Classes/PictureCellizable.h"

#include "Classes/PictureIconCache.h"

PictureCellizable::~PictureCellizable()
{
    PictureIconCache::shared().forget(*this);
}

UIImage* PictureCellizable::icon()
{
    if (m_icon || !m_iconData || m_undecodable)
        return m_icon.get();
    if (!m_decodedIcon) {
        m_decodedIcon = UIImage::imageWithData(*m_iconData);
        // A failed decode is remembered, so the same bytes are not tried at every showing.
        m_undecodable = !m_decodedIcon;
        if (m_undecodable)
            return nullptr;
    }
    PictureIconCache::shared().touch(*this);
    return m_decodedIcon.get();
}
