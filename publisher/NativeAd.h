#pragma once
// The screen rectangle in which a native advertisement is shown. The rectangle is measured once, on first
// use, in screen units; all placeholders share that measure.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Zorva {

class NativeAd : public platform::Behaviour {
public:
    // Editor-set.
    platform::Ref<platform::ui::RectTransform> s_NativeAd;  // the rectangle; this object's own when unset
    platform::Ref<platform::Camera> uiCamera;
    bool horizontal = false;

    // The placed one; the error line "s_instance == null" and null when there is none.
    static NativeAd* Instance();

    void onCreate() override;

    // Shows one only when one is ready, and asks for nothing otherwise.
    void ShowNativeAd();
    float GetX();
    float GetY();
    float GetWidth();
    float GetHeight();

    // Forgets the measure, as at the start of a run.
    static void ResetMeasure() { firstFlg = true; }

private:
    void Measure();

    static inline platform::Ref<NativeAd> s_instance;
    static inline float m_x = 0.0f;
    static inline float m_y = 0.0f;
    static inline float m_width = 0.0f;
    static inline float m_height = 0.0f;
    static inline bool firstFlg = true;
};

}  // namespace Zorva
