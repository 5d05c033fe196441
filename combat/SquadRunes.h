#pragma once
// Helpers the runes share for walking the squad.

#include <functional>

namespace Kivo {

class Baby;

// Every squad baby that still exists, in squad order.
void ForEachSquadRuneBaby(const std::function<void(Baby&)>& step);

}  // namespace Kivo
