// See windows_host.h.
#include "sim/host/windows_api.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/host/script_context.h"
#include "sim/host/scripthookv_double.h"
#include "sim/host/sim_runtime.h"
#include "sim/host/windows_host.h"

namespace sim {

namespace {

std::wstring chosenPluginPath;
HMODULE plugin = nullptr;

Runtime& runtime() {
    Runtime* current = Runtime::current();
    if (current == nullptr) {
        std::fputs("valtrane-sim: the plugin called the runtime with no simulated runtime\n", stderr);
        std::abort();
    }
    return *current;
}

// What the double forwards to: the same entry points sim_binding.cpp binds on
// the platforms where the plugin is linked in.
const ScriptHookBindings bindings = {
    [](HINSTANCE__* module, void (*script)()) { runtime().doScriptRegister(module, script); },
    [](void (*script)()) { runtime().doScriptUnregister(script); },
    [](KeyboardHandler handler) { runtime().doKeyboardHandlerRegister(handler); },
    [](KeyboardHandler handler) { runtime().doKeyboardHandlerUnregister(handler); },
    [](std::uint32_t ms) { runtime().doScriptWait(ms); },
    [](std::uint64_t hash) { runtime().doNativeInit(hash); },
    [](std::uint64_t value) { runtime().doNativePush64(value); },
    []() { return runtime().doNativeCall(); },
};

// The plugin's clock. Outside a simulated run (no runtime) it is the real one.
DWORD WINAPI virtualGetTickCount() {
    const Runtime* current = Runtime::current();
    return current != nullptr ? current->pluginTick() : GetTickCount();
}

// The plugin's view of which keys are down: the simulated keyboard's, never
// the machine's own.
SHORT WINAPI virtualGetAsyncKeyState(int key) {
    const Runtime* current = Runtime::current();
    return current != nullptr ? current->pluginKeyState(key) : 0;
}

// The plugin's rand(): the C runtime's, or a replay's.
int virtualRand() {
    const Runtime* current = Runtime::current();
    return current != nullptr && current->answersRandom() ? current->pluginRandom() : std::rand();
}

std::wstring defaultPluginPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return L"Valtrane.asi";
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const auto slash = path.find_last_of(L"\\/");
    return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + L"Valtrane.asi";
}

std::string narrow(const std::wstring& text) {
    std::string result;
    for (const wchar_t c : text) result += (c < 0x80) ? static_cast<char>(c) : '?';
    return result;
}

// Every import address table entry of module for functionName imported by
// name; visit(slot) for each. Entries are found through the import name table
// (OriginalFirstThunk), which the loader leaves unchanged.
template <typename Visit>
void forEachImportSlot(HMODULE module, const char* functionName, Visit visit) {
    auto* const base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return;
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE) return;
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return;
    for (auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         dll->Name != 0; ++dll) {
        if (dll->OriginalFirstThunk == 0) continue;  // no names to go by
        auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(const_cast<BYTE*>(base) + dll->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++slot) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), functionName) == 0) {
                visit(reinterpret_cast<void**>(&slot->u1.Function));
            }
        }
    }
}

// Writes one import address table entry; the loader may have left the table
// read-only.
bool writeSlot(void** slot, void* value) {
    DWORD oldProtection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtection)) return false;
    *slot = value;
    DWORD ignored = 0;
    VirtualProtect(slot, sizeof *slot, oldProtection, &ignored);
    FlushInstructionCache(GetCurrentProcess(), slot, sizeof *slot);
    return true;
}

}  // namespace

void setPluginPath(const std::wstring& path) { chosenPluginPath = path; }

std::wstring pluginPath() { return chosenPluginPath.empty() ? defaultPluginPath() : chosenPluginPath; }

HINSTANCE__* loadedPlugin() { return plugin; }

void** findImportSlot(HINSTANCE__* module, const char* functionName) {
    void** found = nullptr;
    forEachImportSlot(module, functionName, [&](void** slot) {
        if (found == nullptr) found = slot;
    });
    return found;
}

int patchImport(HINSTANCE__* module, const char* functionName, void* replacement) {
    int patched = 0;
    bool failed = false;
    forEachImportSlot(module, functionName, [&](void** slot) {
        if (writeSlot(slot, replacement)) {
            ++patched;
        } else {
            failed = true;
        }
    });
    return failed ? -1 : patched;
}

TickFunction virtualTickFunction() { return virtualGetTickCount; }

KeyStateFunction virtualKeyStateFunction() { return virtualGetAsyncKeyState; }

void Runtime::loadPlugin() {
    if (plugin != nullptr) {
        fault("loadPlugin while the plugin is loaded");
        return;
    }
    valtraneBindScriptHookDouble(&bindings);
    const std::wstring path = pluginPath();
    // DllMain runs inside this call: it registers the script and the keyboard
    // handler and does nothing else, so it reads no clock before the patch.
    plugin = LoadLibraryW(path.c_str());
    if (plugin == nullptr) {
        fault("cannot load " + narrow(path) + " (error " + std::to_string(GetLastError()) + ")");
        return;
    }
    if (patchImport(plugin, "GetTickCount", reinterpret_cast<void*>(virtualGetTickCount)) <= 0) {
        fault("the plugin's GetTickCount could not be pointed at the virtual clock");
    }
    if (patchImport(plugin, "GetAsyncKeyState", reinterpret_cast<void*>(virtualGetAsyncKeyState)) <= 0) {
        fault("the plugin's GetAsyncKeyState could not be pointed at the simulated keyboard");
    }
    // The same C runtime as this program's, whose rand() it calls, unless a
    // replay answers it.
    if (patchImport(plugin, "rand", reinterpret_cast<void*>(virtualRand)) <= 0) {
        fault("the plugin's rand could not be pointed at the runtime");
    }
}

void Runtime::unloadPlugin() {
    if (plugin == nullptr) {
        fault("unloadPlugin while the plugin is not loaded");
        return;
    }
    if (onScriptContext()) {
        fault("unloadPlugin called from the script");
        return;
    }
    // The script's fibre waits inside the plugin's code. It is freed while
    // that code is still mapped: freeing a fibre runs the fibre-local storage
    // callbacks, and any the plugin's runtime registered live in its image.
    // DllMain then unregisters inside FreeLibrary; nothing resumes the
    // script any more.
    replaced_.reset();
    context_.reset();
    const HMODULE module = plugin;
    plugin = nullptr;
    if (!FreeLibrary(module)) fault("FreeLibrary failed (error " + std::to_string(GetLastError()) + ")");
}

}  // namespace sim
