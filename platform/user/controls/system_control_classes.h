// The system's control classes, registered once per session as global classes of no instance:
// "static", "button", "edit", "listbox" and "scrollbar", when the session's class registry is
// made, so they exist before any window does.
#pragma once

namespace platform {

class ClassRegistry;

void register_system_control_classes(ClassRegistry& classes);

}  // namespace platform
