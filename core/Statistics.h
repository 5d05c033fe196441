#pragma once
// Whether the rating request was shown, kept in the preference store. The review prompt goes through the
// publisher instead, so nothing in the game sets or reads it.

#include <string_view>

#include "core/Singleton.h"

namespace Kivo {

class Statistics : public Singleton<Statistics> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.Statistics";

    static constexpr std::string_view RATING_REQUEST_SHOWN = "RatingRequestShown";

    bool RatingRequestShown() const { return ratingRequestShown; }
    // Writes the key at once.
    void SetRatingRequestShown(bool shown);

    void onCreate() override;

    bool ratingRequestShown = false;
};

}  // namespace Kivo
