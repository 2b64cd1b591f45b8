#include <cstdio>

int main() {
  std::puts("haystack");
  return 0;
}
