/*
 * Runs one compilation from script to image. The preprocessor supplies tokens to the parser, which
 * stores what it reads in the resource set that the image is then built from. The file lists are
 * gathered after parsing.
 */
#include "compiler.h"

#include <algorithm>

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
    for (const auto& files : {in.sources(), parser.binary_files()}) {
        for (const auto& file : files) {
            // A file listed twice keeps its first place.
            if (std::ranges::find(result.dependencies, file) == result.dependencies.end()) {
                result.dependencies.push_back(file);
            }
        }
    }
    return result;
}

}  // namespace rc
