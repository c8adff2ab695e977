#include "compiler.h"

#include "image_builder.h"
#include "preprocessor.h"
#include "resource_set.h"
#include "script_parser.h"

namespace rc {

CompiledScript compile_script(const std::filesystem::path& script,
                              const std::vector<std::filesystem::path>& include_dirs) {
    Preprocessor in(script, include_dirs);
    ResourceSet resources;
    ScriptParser parser(in, script.parent_path(), resources);
    parser.parse();
    CompiledScript result;
    result.image = build_image(resources.take());
    result.dependencies = in.sources();
    result.dependencies.insert(result.dependencies.end(), parser.binary_files().begin(),
                               parser.binary_files().end());
    return result;
}

}  // namespace rc
