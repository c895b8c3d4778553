#pragma once
// Makes the table's behaviours known to the templates that name them.
namespace game {

void RegisterGameComponents();

}  // namespace game
