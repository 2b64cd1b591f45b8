namespace engine {
const char* Version() { return "0.1"; }
}  // namespace engine
