/*
 * Defines the marker that exports the engine's classes from its library.
 */
#pragma once

#if !defined(_WIN32)
#define XMLENGINE_API __attribute__((visibility("default")))
#elif defined(XMLENGINE_BUILD)
#define XMLENGINE_API __declspec(dllexport)
#else
#define XMLENGINE_API __declspec(dllimport)
#endif
