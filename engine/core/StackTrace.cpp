#include "engine/core/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

namespace engine {
namespace {

constexpr int kMostFrames = 48;

// The functions of the program itself, from its own ELF symbol table. Functions linked in from
// static libraries are not exported, so the dynamic loader cannot name them.
class ProgramSymbols {
 public:
  static const ProgramSymbols& Get() {
    static const ProgramSymbols* symbols = new ProgramSymbols();  // kept: traces may come during exit
    return *symbols;
  }

  // The function holding the address, and the offset into it; nullptr when it is not the program's.
  const char* Find(uintptr_t address, uintptr_t& offset) const {
    if (address < begin_ || address >= end_) return nullptr;
    const uintptr_t at = address - bias_;
    auto it = std::upper_bound(functions_.begin(), functions_.end(), at,
                               [](uintptr_t a, const Function& f) { return a < f.start; });
    if (it == functions_.begin()) return nullptr;
    --it;
    if (at >= it->start + std::max<uintptr_t>(it->size, 1)) return nullptr;
    offset = at - it->start;
    return names_ + it->name;
  }

 private:
  struct Function {
    uintptr_t start;
    uintptr_t size;
    uint32_t name;  // offset into the string table
  };

  ProgramSymbols() {
    // Where the program is loaded: the first object the loader lists.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* self) {
          auto* me = static_cast<ProgramSymbols*>(self);
          me->bias_ = info->dlpi_addr;
          me->begin_ = UINTPTR_MAX;
          for (int i = 0; i < info->dlpi_phnum; ++i) {
            const auto& ph = info->dlpi_phdr[i];
            if (ph.p_type != PT_LOAD) continue;
            me->begin_ = std::min<uintptr_t>(me->begin_, info->dlpi_addr + ph.p_vaddr);
            me->end_ = std::max<uintptr_t>(me->end_, info->dlpi_addr + ph.p_vaddr + ph.p_memsz);
          }
          return 1;  // the program only
        },
        this);
    Read();
  }

  void Read() {
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    void* map = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(sizeof(Elf64_Ehdr)))
      map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return;
    // The mapping stays for the life of the process: the names are read from it.
    const auto* base = static_cast<const unsigned char*>(map);
    const auto size = static_cast<size_t>(st.st_size);
    Elf64_Ehdr eh;
    std::memcpy(&eh, base, sizeof eh);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
        eh.e_shentsize != sizeof(Elf64_Shdr) || eh.e_shoff > size || eh.e_shnum > (size - eh.e_shoff) / sizeof(Elf64_Shdr))
      return;
    auto section = [&](size_t i) {
      Elf64_Shdr sh;
      std::memcpy(&sh, base + eh.e_shoff + i * sizeof(Elf64_Shdr), sizeof sh);
      return sh;
    };
    for (size_t i = 0; i < eh.e_shnum; ++i) {
      const Elf64_Shdr symtab = section(i);
      if (symtab.sh_type != SHT_SYMTAB || symtab.sh_link >= eh.e_shnum || symtab.sh_entsize != sizeof(Elf64_Sym)) continue;
      const Elf64_Shdr strtab = section(symtab.sh_link);
      if (symtab.sh_offset > size || symtab.sh_size > size - symtab.sh_offset || strtab.sh_offset > size ||
          strtab.sh_size > size - strtab.sh_offset || strtab.sh_size == 0)
        return;
      names_ = reinterpret_cast<const char*>(base + strtab.sh_offset);
      if (names_[strtab.sh_size - 1] != '\0') return;  // every name must end inside the table
      const size_t count = symtab.sh_size / sizeof(Elf64_Sym);
      for (size_t k = 0; k < count; ++k) {
        Elf64_Sym sym;
        std::memcpy(&sym, base + symtab.sh_offset + k * sizeof(Elf64_Sym), sizeof sym);
        if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_value == 0 || sym.st_name >= strtab.sh_size) continue;
        functions_.push_back({sym.st_value, sym.st_size, sym.st_name});
      }
      std::sort(functions_.begin(), functions_.end(), [](const Function& a, const Function& b) { return a.start < b.start; });
      return;
    }
  }

  uintptr_t bias_ = 0;
  uintptr_t begin_ = 0;
  uintptr_t end_ = 0;
  const char* names_ = nullptr;
  std::vector<Function> functions_;
};

std::string Demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && readable ? readable : name;
  std::free(readable);
  return out;
}

std::string_view ModuleName(const char* path) {
  const std::string_view p = path ? path : "";
  const size_t slash = p.rfind('/');
  return slash == std::string_view::npos ? p : p.substr(slash + 1);
}

}  // namespace

std::string CaptureStackTrace() {
  // The first walk loads the unwinder; done once, so that later ones allocate nothing of their own.
  static std::once_flag warmed;
  std::call_once(warmed, [] {
    void* frame[1];
    backtrace(frame, 1);
  });
  void* frames[kMostFrames];
  const int count = backtrace(frames, kMostFrames);
  const ProgramSymbols& program = ProgramSymbols::Get();
  std::string trace;
  bool inLog = true;  // the innermost frames are the log's own
  for (int i = 1; i < count; ++i) {
    // A return address points past its call; one byte back lies inside the calling function.
    const auto address = reinterpret_cast<uintptr_t>(frames[i]) - 1;
    uintptr_t offset = 0;
    std::string function;
    std::string_view module;
    Dl_info info{};
    const bool known = dladdr(reinterpret_cast<void*>(address), &info) != 0;
    if (const char* name = program.Find(address, offset)) {
      function = Demangle(name);
    } else if (known && info.dli_sname) {
      function = Demangle(info.dli_sname);
      offset = address - reinterpret_cast<uintptr_t>(info.dli_saddr);
    }
    if (known) module = ModuleName(info.dli_fname);
    if (inLog && (function.rfind("engine::Debug::", 0) == 0 || function.rfind("engine::CaptureStackTrace", 0) == 0))
      continue;
    inLog = false;
    char where[64];
    if (function.empty()) {
      const uintptr_t moduleOffset = known ? address - reinterpret_cast<uintptr_t>(info.dli_fbase) : address;
      std::snprintf(where, sizeof where, "+0x%zx", static_cast<size_t>(moduleOffset));
      trace += std::string(module) + where + "\n";
    } else {
      std::snprintf(where, sizeof where, " + 0x%zx", static_cast<size_t>(offset + 1));
      trace += function + where + " (" + std::string(module) + ")\n";
    }
  }
  return trace;
}

}  // namespace engine
