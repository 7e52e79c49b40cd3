#pragma once

// <coroutine>, or on a standard library that still has it as a technical specification (the
// browser build's libc++ 13) its experimental header with the names routines use brought into std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace std
#endif
