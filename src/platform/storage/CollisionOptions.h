#pragma once
// What a create, copy or rename does when the name it was given is taken.

namespace platform {

enum class CreationCollisionOption {
    GenerateUniqueName,  // a free variant: "stem (N).ext" for files, "name (N)" for folders, N = 2, 3, …
    ReplaceExisting,     // files: the existing file is truncated and reused
    FailIfExists,        // AlreadyExists
};

enum class NameCollisionOption {
    GenerateUniqueName,
    ReplaceExisting,  // the existing file is replaced atomically
    FailIfExists,
};

}  // namespace platform
