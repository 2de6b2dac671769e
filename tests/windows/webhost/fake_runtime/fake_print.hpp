#pragma once
// The fake runtime's printing (fake_print.cpp): ICoreWebView2_16 and
// ICoreWebView2Environment6 reached by QueryInterface from the web view and the environment.
#include <windows.h>

#include <functional>

// True when `riid` is one of the printing interfaces; *hr and *out then hold the answer.
// `base` is the table of the object asked (its first `baseSlots` slots are kept).
bool fakePrintQuery(REFIID riid, void* const* base, int baseSlots, void** out, HRESULT* hr);

// Runs `f` later on the UI thread, the way the runtime delivers completions (fake_webview2.cpp).
void fakeLater(std::function<void()> f);
