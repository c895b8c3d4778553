#pragma once
// Registers the progress screens' classes for the templates.

namespace screens {

void RegisterProgressScreens();

}  // namespace screens
