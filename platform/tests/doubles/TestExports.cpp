// Test double for the dynamic-library loader: two exports, and a counter that
// shows whether the library stayed loaded.

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

TEST_EXPORT int TestAdd(int a, int b);
TEST_EXPORT int TestCalls();

namespace {
int gCalls = 0;
}

TEST_EXPORT int TestAdd(int a, int b)
{
    ++gCalls;
    return a + b;
}

TEST_EXPORT int TestCalls()
{
    return gCalls;
}
