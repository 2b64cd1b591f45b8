// A linked GLSL program built from vertex and fragment source. Compile and link problems
// come back as a message naming the program and stage, with the driver's log.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace app {

class ShaderProgram {
 public:
  [[nodiscard]] static std::unique_ptr<ShaderProgram> Build(std::string_view name, const char* vertexSource,
                                                            const char* fragmentSource, std::string& error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  [[nodiscard]] int Uniform(const char* name) const;
  [[nodiscard]] unsigned Id() const { return id_; }

 private:
  explicit ShaderProgram(unsigned id) : id_(id) {}
  unsigned id_;
};

}  // namespace app
