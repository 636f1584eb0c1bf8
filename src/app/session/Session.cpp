// Session objects (settings, session user, company settings) come with the session issue.
namespace {
[[maybe_unused]] const int placeholder = 0;
}
