/*
 * Places a native advertisement over a rectangle of the interface. ShowNativeAd asks the manager
 * whether one is ready and passes on the results of the four getters. Each getter calls Measure,
 * but only the first successful measurement does the work, and its result is shared statically by
 * all instances.
 */
#include "publisher/NativeAd.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/ScreenSpace.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZorvaAdManager.h"

MEADOWRAID_TYPE(Zorva::NativeAd, "NativeAd") {
    type.field("s_NativeAd", &Zorva::NativeAd::s_NativeAd);
    type.field("uiCamera", &Zorva::NativeAd::uiCamera);
    type.field("horizontal", &Zorva::NativeAd::horizontal);
}

namespace Zorva {

NativeAd* NativeAd::Instance() {
    if (!s_instance) ZRVDebugger::LogError("s_instance == null");
    return s_instance.get();
}

void NativeAd::onCreate() {
    // The latest created component replaces the earlier one.
    s_instance = this;
}

void NativeAd::ShowNativeAd() {
    ZorvaAdManager* ads = ZorvaAdManager::Instance();
    if (!ads || !ads->IsReadyNative()) return;
    ads->ShowNative(GetX(), GetY(), GetWidth(), GetHeight());
}

// The rectangle's lower-left corner and size in screen units, as the interface camera shows it. Both
// orientations measure the same way here: the screen units already follow the device's orientation.
void NativeAd::Measure() {
    // A later move or resize of the rectangle goes unseen until ResetMeasure sets the flag again.
    if (!firstFlg) return;
    platform::ui::RectTransform* rect =
        s_NativeAd ? s_NativeAd.get() : object().getComponent<platform::ui::RectTransform>();
    // The flag stays set here, so the next getter call tries again.
    if (!rect) return;
    const auto corners = rect->worldCorners();
    const platform::Vec2 lowerLeft = platform::ui::worldToScreenPoint(uiCamera.get(), corners[0]);
    // Corners 0 and 2 are opposite: screen points (100, 50) and (400, 250) give position (100,
    // 50), width 300 and height 200.
    const platform::Vec2 upperRight = platform::ui::worldToScreenPoint(uiCamera.get(), corners[2]);
    m_x = lowerLeft.x;
    m_y = lowerLeft.y;
    m_width = upperRight.x - lowerLeft.x;
    m_height = upperRight.y - lowerLeft.y;
    firstFlg = false;
}

float NativeAd::GetX() {
    Measure();
    return m_x;
}

float NativeAd::GetY() {
    Measure();
    return m_y;
}

float NativeAd::GetWidth() {
    Measure();
    return m_width;
}

float NativeAd::GetHeight() {
    Measure();
    return m_height;
}

}  // namespace Zorva
