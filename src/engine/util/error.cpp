#include "engine/util/error.h"

#include "engine/util/fixed_string.h"
#include "engine/util/log.h"

#include <cstdarg>
#include <cstdlib>
#include <string>

namespace {

using Message = FixedString<255>;

// The display for warnings until another is set: the log.
void warn_printf(const char* text)
{
    con_printf(CON_URGENT, "%s\n", text);
}

MessageDisplay error_func = nullptr;
MessageDisplay warn_func = warn_printf;

} // namespace

void Error(const char* format, ...)
{
    Message message = "Error: ";
    std::va_list arguments;
    va_start(arguments, format);
    message.append(Message::vformat(format, arguments));
    va_end(arguments);

    // The display prints the message on the terminal itself, so that it shows there once.
    if (error_func != nullptr) {
        error_func(message.c_str());
        con_keep_printed(CON_CRITICAL, "\n" + std::string(message) + "\n");
    } else {
        con_printf(CON_CRITICAL, "\n%s\n", message.c_str());
    }
    std::exit(EXIT_FAILURE);
}

void Warning(const char* format, ...)
{
    if (warn_func == nullptr)
        return;

    Message warn_message = "Warning: ";
    std::va_list arguments;
    va_start(arguments, format);
    warn_message.append(Message::vformat(format, arguments));
    va_end(arguments);
    warn_func(warn_message.c_str());
}

void error_init(MessageDisplay display)
{
    error_func = display;
}

void set_warn_func(MessageDisplay display)
{
    warn_func = display;
}
