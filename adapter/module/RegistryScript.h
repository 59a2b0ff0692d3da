#pragma once

#include "platform/os/Registry.h"

#include <string_view>

// Registry scripts in the usual brace syntax, as far as the adapter's own need it:
//
//     script = "HKCR" block
//     block  = "{" { key | value } "}"
//     key    = [ "NoRemove" | "ForceRemove" ] name [ "=" "s" text ] [ block ]
//     value  = "val" name "=" "s" text
//
// White space separates all words; a word in single quotes may hold some. A malformed script fails and changes nothing.
namespace vantorix {

// Writes the script's keys and values, with the path in place of %MODULE%. A ForceRemove key is emptied first.
os::RegistryStatus ApplyRegistryScript(std::string_view script, std::string_view modulePath);

// Deletes every key of the script but the NoRemove ones, each with all its subkeys. Goes on after a failure.
os::RegistryStatus RemoveRegistryScript(std::string_view script);

} // namespace vantorix
