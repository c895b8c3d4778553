#pragma once
// The settings screens' classes, registered for their templates.
namespace screens {

void RegisterSettingsScreens();

}  // namespace screens
