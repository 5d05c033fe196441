/*
 * Starts a tween that types a sample line into a label; without a label nothing starts.
 */
#include "core/DoTextTest.h"

#include <string>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace Kivo {

void DoTextTest::onStart() {
    platform::ui::Text* label = text.get();
    if (!label) return;
    // Each call replaces the label's whole text with what is shown so far.
    platform::tween::typeText([label](const std::string& shown) { label->setText(shown); }, kLine, kSeconds,
                              text, true);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::DoTextTest, "DoTextTest") {
    type.field("text", &Kivo::DoTextTest::text);
}
