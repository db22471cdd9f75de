#pragma once

namespace quillane {

// The sections of the guide that F1 opens at, by the window in front.
enum class HelpTopic { Contents, Card, List, Find, Reference, Drill, Speech, Csv, Print };

} // namespace quillane
