// The script the web view runs first in each of the host's own documents: in
// a frame (not a window's top document), window.print() first tells the host
// the title of the frame's document and prints once the host has it. A print
// request names no frame, so the host would otherwise know only the window's
// title; a message sent just before the request is not sure to come first,
// its reply is. The print dialog then offers a file named after the report
// (print_file_name.h). A window's top document (the page, a print view)
// prints at once: its title is its view's. No GTK here. Any thread.
#pragma once

#include <string>

namespace korvinel::platform {

// The name of the script message handler (with a reply) that receives the
// titles.
inline constexpr const char* kPrintTitleHandlerName = "korvinelPrintTitle";

const std::string& print_title_script();

}  // namespace korvinel::platform
