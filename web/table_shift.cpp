// Linked first into the second module that web/tools/asyncify_list.mjs reads (page-calls-shifted):
// these functions' pointers take the first places of its function table, so that every other function's
// index there differs from its index in page-calls. The page itself never holds this file.

namespace {

int shift1(int x) {
  return x + 1;
}
int shift2(int x) {
  return x + 2;
}
int shift3(int x) {
  return x + 3;
}
int shift4(int x) {
  return x + 4;
}

}  // namespace

extern "C" void chidon_table_shift(void (*use)(int (*)(int))) {
  use(shift1);
  use(shift2);
  use(shift3);
  use(shift4);
}
