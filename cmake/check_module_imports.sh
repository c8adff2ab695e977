#!/bin/sh
# Fails when a package module imports a host C-library service that the platform replaces: the
# process exit path, the heap, files and directories, the environment, processes, clocks or the
# terminal. Package code reaches all of these through the platform, so nothing escapes the
# emulated machine.
module="$1"
forbidden='^(exit|_exit|_Exit|quick_exit|atexit|at_quick_exit|on_exit|malloc|calloc|realloc|free|reallocarray|aligned_alloc|posix_memalign|memalign|valloc|strdup|strndup|_Znwm|_Znam|_ZdlPv|_ZdaPv|_ZdlPvm|_ZdaPvm|fopen|fopen64|freopen|fclose|fread|fwrite|fgets|fgetc|getc|fputs|fputc|putc|fprintf|vfprintf|fscanf|printf|vprintf|puts|putchar|getchar|scanf|perror|open|open64|openat|openat64|creat|creat64|read|write|pread|pwrite|close|lseek|lseek64|stat|stat64|fstat|fstat64|lstat|lstat64|__xstat|__xstat64|__fxstat|__fxstat64|__lxstat|access|unlink|unlinkat|remove|rename|renameat|mkdir|rmdir|chdir|fchdir|getcwd|opendir|fdopendir|readdir|readdir64|closedir|statfs|statvfs|getenv|secure_getenv|setenv|unsetenv|putenv|system|popen|pclose|fork|vfork|execl|execlp|execle|execv|execvp|execve|posix_spawn|posix_spawnp|time|gettimeofday|clock_gettime|localtime|localtime_r|gmtime|gmtime_r|mktime|sleep|usleep|nanosleep|dlopen|dlsym)$'
bad=$(nm -D --undefined-only "$module" | awk '{print $NF}' | sed 's/@.*//' | grep -E "$forbidden")
if [ -n "$bad" ]; then
    echo "error: $(basename "$module") imports host services the platform replaces:" >&2
    echo "$bad" | sed 's/^/  /' >&2
    exit 1
fi
