/*
 * Runs a Java VM inside the test process and drives the game library through GameView's static
 * natives, then reads back pixels, log text, sound and recorded Java calls. A test thread builds
 * the host and calls start(), which loads the library, asks for the GL attributes, hands over the
 * folders and makes the surface, in that order. Work that needs the GL context is queued to the
 * render thread and waited for, so each step is finished before the test goes on. callView sends
 * the frame, touch, key and pause natives through caller_, which is the render thread unless a
 * test redirects it for a while.
 */
#include "tests/contract/AppHost.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace contract {

namespace {

bool g_started = false;   // an AppHost was made in this process

// Fails the test on a pending Java exception (and clears it, so that JNI stays usable).
bool noException(JNIEnv* env, const char* what) {
    // The failure recorded below does not stop the caller, so callers that need the result must
    // act on false themselves.
    if (!env->ExceptionCheck()) return true;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
    return false;
}

// A file that cannot be opened reads as an empty string, so callers see no data rather than an
// error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}   // namespace

Rgba Picture::at(int x, int y) const {
    // Outside the picture the answer is opaque magenta instead of a read past the pixels. An empty
    // 0 x 0 picture gives it for every position.
    if (x < 0 || y < 0 || x >= width || y >= height) return {255, 0, 255, 255};
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// --- render thread ------------------------------------------------------------------------------

RenderThread::RenderThread(JavaVM* vm, const char* name)
    : thread_([this, vm, n = std::string(name)] { loop(vm, n); }) {}

RenderThread::~RenderThread() {
    {
        // The flag changes under the mutex so that the loop cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // The join waits for work that is still queued, because the loop leaves only when the queue is
    // empty.
    thread_.join();
}

// Must not be called from the render thread itself: it would wait for work that only that same
// thread can do. Because it blocks until the work is done, callers can capture their locals by
// reference.
void RenderThread::run(const std::function<void(JNIEnv*)>& work) {
    bool done = false;
    std::unique_lock<std::mutex> lock(mutex_);
    work_.push_back([&](JNIEnv* env) {
        // The mutex is not held here, since the loop has released it, so the work may take as long
        // as it needs. A gtest ASSERT inside the work returns from the work only, and done is
        // still set afterwards.
        work(env);
        std::lock_guard<std::mutex> doneLock(mutex_);
        done = true;
        changed_.notify_all();
    });
    // One condition variable serves both directions, new work and finished work, so everyone is
    // woken and each waiter tests its own condition.
    changed_.notify_all();
    // The wait releases the mutex, which lets the loop take the item that was just queued.
    changed_.wait(lock, [&] { return done; });
}

void RenderThread::loop(JavaVM* vm, std::string name) {
    JNIEnv* env = nullptr;
    // The VM takes the thread's Java name from these arguments, which is how it can be found among
    // the live thread names.
    JavaVMAttachArgs args{JNI_VERSION_1_6, name.data(), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) env = nullptr;
    for (;;) {
        std::function<void(JNIEnv*)> next;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !work_.empty(); });
            // Reached with an empty queue only when stopping. With stopping_ set and two items
            // left, both still run before the loop ends.
            if (work_.empty()) break;
            // The item is moved out and the lock dropped before it runs, because the item takes
            // the same mutex at its end to report that it is done.
            next = std::move(work_.front());
            work_.pop_front();
        }
        if (env) {
            next(env);
        } else {
            ADD_FAILURE() << "the render thread could not attach to the VM";
            next = nullptr;
        }
    }
    // A native thread that attached itself has to detach before it ends.
    if (env) vm->DetachCurrentThread();
}

// --- the GL surface, as a surface view makes it --------------------------------------------------

struct AppHost::Gl {
    // Set by the first makeGl and kept from then on; a new surface replaces only the context and
    // the objects in it.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0, colour = 0, depthStencil = 0;
};

namespace {

// A context on Mesa's surfaceless platform whose window is a frame buffer of the screen size
// with the attributes' depth and stencil; it is left bound, as a window surface's would be.
bool makeGl(AppHost::Gl& gl, const std::array<int, 6>& bits, int width, int height);

}   // namespace

// --- AppHost -------------------------------------------------------------------------------------

bool AppHost::firstInProcess() { return !g_started; }

AppHost::AppHost(int width, int height) : width_(width), height_(height) {
    // Set before any step that can fail, so a host that failed to start still counts as this
    // process's one host.
    g_started = true;
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "app-host-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so afterwards pattern holds the real folder
    // name.
    if (!::mkdtemp(pattern.data())) {
        ADD_FAILURE() << "no temporary folder";
        return;
    }
    folder_ = pattern;
    libraryPath_ = GAME_LIBRARY;

    // The library's sound goes into a file, in real time, by SDL's disk driver.
    soundPath_ = folder_ + "/sound.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", soundPath_.c_str(), 1);

    // stderr into a file, to read the library's log lines and the VM's check warnings back.
    stderrPath_ = folder_ + "/stderr.txt";
    // Text still buffered belongs to the old stderr and is written there before descriptor 2 is
    // redirected.
    std::fflush(stderr);
    // Kept so that the destructor can put the original stderr back.
    savedStderr_ = ::dup(2);
    const int fd = ::open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
        ::dup2(fd, 2);
        ::close(fd);
    }

    std::string noClassPath = "-Djava.class.path=";   // the app's classes come from its own loader
    std::string checks = "-Xcheck:jni";
    std::string vmOutput = "-XX:+DisplayVMOutputToStderr";
    // Makes the VM use fewer operating system signals, leaving more of them to the test process.
    std::string noSignals = "-Xrs";
    // The options hold bare pointers into the strings above, which therefore have to live until
    // the VM has been created.
    JavaVMOption options[4] = {};
    options[0].optionString = noClassPath.data();
    options[1].optionString = checks.data();
    options[2].optionString = vmOutput.data();
    options[3].optionString = noSignals.data();
    JavaVMInitArgs args = {};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 4;
    args.options = options;
    // An option this VM does not know makes its creation fail instead of being skipped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    // Creating the VM also attaches the calling thread to it. The methods that use GetEnv without
    // attaching rely on being called from this thread.
    if (JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        ADD_FAILURE() << "could not start a Java VM";
        vm_ = nullptr;
        return;
    }

    // new URLClassLoader(new URL[]{new URL("file:<classes>/")}, the platform class loader): the
    // app's classes are seen only through it.
    if (!makeLoader(env)) return;

    jclass view = appClass(env, "org.chores.engine.GameView");
    if (!view) return;
    // A local reference is valid only on the thread that got it, while gameView_ is used from the
    // render threads, so a global one is kept.
    gameView_ = static_cast<jclass>(env->NewGlobalRef(view));
    env->DeleteLocalRef(view);
    render_ = new RenderThread(vm_, "render");
    caller_ = render_;
    gl_ = new Gl;
    // Set only at the very end; each early return above leaves ok_ false.
    ok_ = true;
}

AppHost::~AppHost() {
    if (render_) {
        // The context is current on the render thread, so it is released there, before that thread
        // is joined.
        render_->run([this](JNIEnv*) { destroySurface(); });
        delete render_;
    }
    delete former_;
    delete gl_;
    // Buffered text goes into the capture file before descriptor 2 points back to the original
    // stderr.
    std::fflush(stderr);
    if (savedStderr_ >= 0) {
        ::dup2(savedStderr_, 2);
        ::close(savedStderr_);
    }
    // What the library said, for the reader of a failed test.
    if (testing::Test::HasFailure()) std::fprintf(stderr, "--- the library's stderr:\n%s", capturedStderr().c_str());
    // The VM stays (it cannot be made twice in a process); so does the library it loaded.
    std::error_code ignored;
    // Done last, because the report above still reads the captured file. folder_ is empty if no
    // temporary folder could be made.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

bool AppHost::makeLoader(JNIEnv* env) {
    jclass urlClass = env->FindClass("java/net/URL");
    if (!noException(env, "java.net.URL")) return false;
    jmethodID urlNew = env->GetMethodID(urlClass, "<init>", "(Ljava/lang/String;)V");
    // The trailing slash matters: URLClassLoader takes a URL that ends in one as a folder of
    // classes and any other as a JAR file.
    const std::string classes = std::string("file:") + GAME_CONTRACT_CLASSES + "/";
    jstring classesText = env->NewStringUTF(classes.c_str());
    jobject url = env->NewObject(urlClass, urlNew, classesText);
    if (!noException(env, "new URL")) return false;
    jobjectArray urls = env->NewObjectArray(1, urlClass, url);
    if (!noException(env, "new URL[]")) return false;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (!noException(env, "java.lang.ClassLoader")) return false;
    jmethodID platformLoader =
        env->GetStaticMethodID(loaderClass, "getPlatformClassLoader", "()Ljava/lang/ClassLoader;");
    // With the platform loader as parent, the JDK's own classes resolve through it, while the
    // app's come from the folder above.
    jobject parent = env->CallStaticObjectMethod(loaderClass, platformLoader);
    if (!noException(env, "getPlatformClassLoader")) return false;
    jclass urlLoaderClass = env->FindClass("java/net/URLClassLoader");
    if (!noException(env, "java.net.URLClassLoader")) return false;
    jmethodID urlLoaderNew = env->GetMethodID(urlLoaderClass, "<init>", "([Ljava/net/URL;Ljava/lang/ClassLoader;)V");
    jobject loader = env->NewObject(urlLoaderClass, urlLoaderNew, urls, parent);
    if (!noException(env, "new URLClassLoader") || !loader) return false;
    // Outlives this call and serves other threads, so it has to be a global reference.
    loader_ = env->NewGlobalRef(loader);
    // This thread never returns into Java code, which would free local references by itself, so
    // they are deleted by hand.
    for (jobject local :
         {static_cast<jobject>(urlClass), static_cast<jobject>(classesText), url, static_cast<jobject>(urls),
          static_cast<jobject>(loaderClass), parent, static_cast<jobject>(urlLoaderClass), loader})
        env->DeleteLocalRef(local);
    return loader_ != nullptr;
}

// Asks the app's own loader, because FindClass on a plain native thread would search the system
// class loader instead. The name is written with dots, as loadClass expects, not with slashes. The
// result is a local reference that the caller deletes, or null with a test failure recorded.
jclass AppHost::appClass(JNIEnv* env, const char* dottedName) {
    jclass loaderClass = env->GetObjectClass(loader_);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jstring name = env->NewStringUTF(dottedName);
    auto cls = static_cast<jclass>(env->CallObjectMethod(loader_, loadClass, name));
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(loaderClass);
    if (!noException(env, dottedName)) return nullptr;
    return cls;
}

// The attributes must be asked for before the surface is made, because makeGl chooses its config
// from the stored attributes_.
void AppHost::start(SizeOrder order) {
    loadLibrary();
    contextAttributes();
    setFolders(GAME_ASSET_DIR, folder_ + "/save");
    makeSurface(order);
}

void AppHost::loadLibrary() {
    // From the app's main thread, as the activity does.
    JNIEnv* env = nullptr;
    // GetEnv yields an environment only on an attached thread, so this belongs on the thread that
    // built the host.
    vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // JNI ties a native library to the class loader of the class that loads it. GameView comes
    // from loader_, so the loading is left to a class from that loader too.
    jclass loader = appClass(env, "org.chores.contract.LibraryLoader");
    ASSERT_NE(loader, nullptr);
    jmethodID load = env->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V");
    jstring path = env->NewStringUTF(libraryPath_.c_str());
    env->CallStaticVoidMethod(loader, load, path);
    noException(env, "loading the library");
    env->DeleteLocalRef(path);
    env->DeleteLocalRef(loader);
}

// The six values are, in order, the bits of red, green, blue, alpha, depth and stencil, as makeGl
// reads them. If the call fails, attributes_ keeps what it held before, at first 8, 8, 8, 8, 24,
// 8.
std::array<int, 6> AppHost::contextAttributes() {
    render_->run([this](JNIEnv* env) {
        jmethodID method = env->GetStaticMethodID(gameView_, "nativeContextAttributes", "()[I");
        ASSERT_NE(method, nullptr);
        auto array = static_cast<jintArray>(env->CallStaticObjectMethod(gameView_, method));
        if (!noException(env, "nativeContextAttributes") || !array) return;
        ASSERT_EQ(env->GetArrayLength(array), 6);
        jint bits[6];
        env->GetIntArrayRegion(array, 0, 6, bits);
        for (int i = 0; i < 6; ++i) attributes_[static_cast<std::size_t>(i)] = bits[i];
        env->DeleteLocalRef(array);
    });
    return attributes_;
}

void AppHost::setFolders(const std::string& resources, const std::string& save) {
    render_->run([&](JNIEnv* env) {
        jmethodID method =
            env->GetStaticMethodID(gameView_, "nativeSetFolders", "(Ljava/lang/String;Ljava/lang/String;)V");
        jstring r = env->NewStringUTF(resources.c_str());
        jstring s = env->NewStringUTF(save.c_str());
        env->CallStaticVoidMethod(gameView_, method, r, s);
        noException(env, "nativeSetFolders");
        env->DeleteLocalRef(r);
        env->DeleteLocalRef(s);
    });
}

void AppHost::makeSurface(SizeOrder order) {
    render_->run([this, order](JNIEnv* env) {
        // Does nothing the first time. Later it drops the old context, while the EGL display stays
        // and is used again.
        destroySurface();
        ASSERT_TRUE(makeGl(*gl_, attributes_, width_, height_)) << "no headless GL context";
        surfaceMade_ = true;
        // For an 800 x 480 screen, WithCreation sends created(800, 480) and nothing more;
        // AfterCreation sends created(0, 0) and then changed(800, 480).
        const bool sized = order == SizeOrder::WithCreation;
        jmethodID created = env->GetStaticMethodID(gameView_, "nativeSurfaceCreated", "(II)V");
        env->CallStaticVoidMethod(gameView_, created, static_cast<jint>(sized ? width_ : 0),
                                  static_cast<jint>(sized ? height_ : 0));
        if (!noException(env, "nativeSurfaceCreated") || sized) return;
        jmethodID changed = env->GetStaticMethodID(gameView_, "nativeSurfaceChanged", "(II)V");
        env->CallStaticVoidMethod(gameView_, changed, static_cast<jint>(width_), static_cast<jint>(height_));
        noException(env, "nativeSurfaceChanged");
    });
}

void AppHost::attachViewAgain(const char* threadName) {
    // Has to come before render_ is replaced, because the old context is current on the old thread
    // and must be released there.
    render_->run([this](JNIEnv*) { destroySurface(); });
    // One former thread is kept at a time. Attaching a third time joins the first thread here.
    delete former_;
    former_ = render_;
    render_ = new RenderThread(vm_, threadName);
    caller_ = render_;
    contextAttributes();   // the new thread's config chooser asks first
    makeSurface(SizeOrder::AfterCreation);
}

// The function `calls` itself runs on the test's thread; only the natives sent by callView move to
// the new thread, which has no GL context current. picture() and resizeSurface() still use
// render_.
void AppHost::fromThread(const char* threadName, const std::function<void()>& calls) {
    RenderThread other(vm_, threadName);
    caller_ = &other;
    calls();
    // Restored before `other` goes out of scope and is joined, so caller_ is not left pointing at
    // a finished thread.
    caller_ = render_;
}

void AppHost::fromFormerRenderThread(const std::function<void()>& calls) {
    ASSERT_NE(former_, nullptr) << "the view was not attached again";
    caller_ = former_;
    calls();
    caller_ = render_;
}

void AppHost::resizeSurface(int width, int height) {
    render_->run([&](JNIEnv* env) {
        ASSERT_TRUE(surfaceMade_);
        // The stored size follows the window, since picture() and designToPixel() compute from it.
        width_ = width;
        height_ = height;
        glBindTexture(GL_TEXTURE_2D, gl_->colour);
        // New storage under the same texture name keeps the frame buffer's attachment, so nothing
        // has to be attached again.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, gl_->depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
        // Stays bound afterwards, so the library finds the window's frame buffer in place when it
        // is told of the new size.
        glBindFramebuffer(GL_FRAMEBUFFER, gl_->framebuffer);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        jmethodID method = env->GetStaticMethodID(gameView_, "nativeSurfaceChanged", "(II)V");
        env->CallStaticVoidMethod(gameView_, method, static_cast<jint>(width), static_cast<jint>(height));
        noException(env, "nativeSurfaceChanged");
    });
}

void AppHost::destroySurface() {
    // Makes a second call harmless, for example when the destructor follows a test whose surface
    // is already gone. Call it on the render thread that made the context.
    if (!surfaceMade_) return;
    surfaceMade_ = false;
    // The context goes, and every object in it: the library is not told, as on the device.
    eglMakeCurrent(gl_->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(gl_->display, gl_->context);
    gl_->context = EGL_NO_CONTEXT;
}

// The variable arguments must match the JNI signature. A float travels through "..." as a double,
// and JNI reads a double for each F, which is why the callers below cast.
void AppHost::callView(const char* name, const char* signature, ...) {
    va_list args;
    va_start(args, signature);
    va_list copy;
    va_copy(copy, args);
    // run() blocks, so the argument list on this stack frame stays alive while the other thread
    // reads it.
    caller_->run([&](JNIEnv* env) {
        jmethodID method = env->GetStaticMethodID(gameView_, name, signature);
        if (!method) {
            // A failed lookup leaves a NoSuchMethodError pending, which has to be cleared before
            // more JNI calls are made on that thread.
            noException(env, name);
            ADD_FAILURE() << "GameView has no " << name << signature;
            return;
        }
        env->CallStaticVoidMethodV(gameView_, method, copy);
        noException(env, name);
    });
    va_end(copy);
    va_end(args);
}

void AppHost::frames(int count, float dt) {
    // Each frame is a separate blocking call, so when this returns all of them have run. A count
    // of zero or less runs none.
    for (int i = 0; i < count; ++i) callView("nativeFrame", "(F)V", static_cast<double>(dt));
}

void AppHost::touchBegan(float x, float y, int id) {
    callView("nativeTouchBegan", "(IFF)V", id, static_cast<double>(x), static_cast<double>(y));
}
void AppHost::touchMoved(float x, float y, int id) {
    callView("nativeTouchMoved", "(IFF)V", id, static_cast<double>(x), static_cast<double>(y));
}
void AppHost::touchEnded(float x, float y, int id) {
    callView("nativeTouchEnded", "(IFF)V", id, static_cast<double>(x), static_cast<double>(y));
}
void AppHost::touchCancelled(float x, float y, int id) {
    callView("nativeTouchCancelled", "(IFF)V", id, static_cast<double>(x), static_cast<double>(y));
}

void AppHost::tap(float x, float y) {
    touchBegan(x, y);
    // The frame in between lets the library run once with the finger down before it is lifted.
    frames(1);
    touchEnded(x, y);
    frames(1);
}

void AppHost::keyReleased(int platformKeyCode) { callView("nativeKeyReleased", "(I)V", platformKeyCode); }
void AppHost::pause() { callView("nativePause", "()V"); }
void AppHost::resume() { callView("nativeResume", "()V"); }

Picture AppHost::picture() {
    Picture result;
    render_->run([&](JNIEnv*) {
        // Without a surface the picture stays 0 x 0.
        if (!surfaceMade_) return;
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(width_) * height_ * 4);
        // Bound again here because the library may have left another frame buffer bound while
        // drawing.
        glBindFramebuffer(GL_FRAMEBUFFER, gl_->framebuffer);
        // Sets tight packing whatever value was left behind, so the rows match the buffer sized
        // above.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        // GL rows run bottom up.
        result.width = width_;
        result.height = height_;
        result.rgba.resize(rows.size());
        const std::size_t stride = static_cast<std::size_t>(width_) * 4;
        // In a picture 3 rows high, row 0 is copied from GL row 2, row 1 from row 1 and row 2 from
        // row 0.
        for (int y = 0; y < height_; ++y)
            std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride), stride,
                        result.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride));
    });
    return result;
}

// On an 800 x 480 screen the visible width is 800 * 768 / 480 = 1280 units at 0.625 pixels each.
// The design point (512, 100) gives x = 512 * 1280 / 1024 * 0.625 = 400, and y = 480 - 62.5 =
// 417.5, since pixels count from the top. The width is rounded up to whole units: 1920 x 1080
// gives 1365.33, taken as 1366.
std::array<float, 2> AppHost::designToPixel(float x, float y) const {
    const float visibleWidth = std::ceil(static_cast<float>(width_) * 768.0f / static_cast<float>(height_));
    const float pixelsPerUnit = static_cast<float>(height_) / 768.0f;
    return {x * visibleWidth / 1024.0f * pixelsPerUnit, static_cast<float>(height_) - y * pixelsPerUnit};
}

// The strings a no-argument static String[] method of an app class returns.
std::vector<std::string> AppHost::staticStrings(const char* dottedClass, const char* method) {
    std::vector<std::string> result;
    JNIEnv* env = nullptr;
    // As in loadLibrary, the calling thread must already be attached to the VM.
    vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    jclass owner = appClass(env, dottedClass);
    if (!owner) return result;
    jmethodID id = env->GetStaticMethodID(owner, method, "()[Ljava/lang/String;");
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(owner, id));
    if (noException(env, method) && array) {
        for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
            auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            const char* chars = env->GetStringUTFChars(text, nullptr);
            result.emplace_back(chars ? chars : "");
            if (chars) env->ReleaseStringUTFChars(text, chars);
            // Freed on every pass, or a long list would pile up local references on a thread that
            // never returns into Java.
            env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(array);
    }
    env->DeleteLocalRef(owner);
    return result;
}

std::vector<std::string> AppHost::hostCalls() { return staticStrings("org.chores.game.HostCallLog", "calls"); }

int AppHost::countHostCalls(const std::string& call) {
    int n = 0;
    // The comparison counts as 1 or 0, so only entries equal to the whole text are counted, not
    // those that merely contain it.
    for (const std::string& c : hostCalls()) n += c == call;
    return n;
}

std::vector<std::string> AppHost::liveThreadNames() {
    return staticStrings("org.chores.contract.LibraryLoader", "liveThreadNames");
}

std::string AppHost::capturedStderr() const {
    std::fflush(stderr);
    return readFile(stderrPath_);
}

int AppHost::countInStderr(const std::string& text) const {
    const std::string all = capturedStderr();
    int n = 0;
    // The search goes on after the end of each match, so matches do not overlap: "aa" occurs twice
    // in "aaaa".
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) ++n;
    return n;
}

std::vector<std::int16_t> AppHost::soundSoFar() const {
    const std::string bytes = readFile(soundPath_);
    // The file may be read while sound is still being written. A last odd byte is dropped: 5 bytes
    // give 2 samples.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

double tonePower(const std::vector<std::int16_t>& stereo, std::size_t fromFrame, std::size_t frames, double frequency) {
    // The angle the tone advances per frame at 44100 frames a second; 441 Hz advances a hundredth
    // of a turn.
    const double w = 2.0 * M_PI * frequency / 44100.0;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0, s2 = 0;
    std::size_t n = 0;
    // Stops early where the recording ends, and n counts the frames really used.
    for (std::size_t f = fromFrame; f < fromFrame + frames && 2 * f + 1 < stereo.size(); ++f, ++n) {
        // Left and right lie side by side, so frame f is the pair at 2f and 2f + 1, averaged into
        // one value.
        const double x = (stereo[2 * f] + stereo[2 * f + 1]) / 2.0;
        const double s = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // A range that starts past the end of the recording has no power, and returning here avoids
    // dividing by zero.
    if (n == 0) return 0;
    // Dividing by n squared makes ranges of different lengths comparable. A steady tone of
    // amplitude 1000 over whole periods gives about 1000 * 1000 / 4 = 250000, however long it is.
    return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / static_cast<double>(n * n);
}

double loudness(const std::vector<std::int16_t>& stereo, std::size_t fromFrame, std::size_t frames) {
    double sum = 0;
    std::size_t n = 0;
    // Frames become sample positions by doubling: fromFrame 10 and frames 5 cover samples 20 to
    // 29. Here n counts samples of both channels, not frames.
    for (std::size_t i = 2 * fromFrame; i < 2 * (fromFrame + frames) && i < stereo.size(); ++i, ++n)
        sum += static_cast<double>(stereo[i]) * stereo[i];
    // The samples 3, -3, 3, -3 give sqrt(36 / 4) = 3; an empty range gives 0.
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

namespace {

bool hasExtension(const char* list, const char* name) {
    // EGL returns null when it cannot answer the query, which counts as not having the extension.
    if (!list) return false;
    // Spaces around both the list and the name make only whole names match, so a name that merely
    // begins a longer one is not found.
    const std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

bool makeGl(AppHost::Gl& gl, const std::array<int, 6>& bits, int width, int height) {
    // Runs for the first surface only; later ones find the display already set up.
    if (gl.display == EGL_NO_DISPLAY) {
        // Asked without a display, because this extension is what allows the display to be
        // obtained.
        if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless"))
            return false;
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) return false;
        gl.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (gl.display == EGL_NO_DISPLAY || !eglInitialize(gl.display, nullptr, nullptr)) return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return false;
    // The surface type is given as 0 because EGL otherwise asks for configs that support windows,
    // and this context has no EGL surface at all. The sizes from `bits` are minimums.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_SURFACE_TYPE,
                                       0,
                                       EGL_RED_SIZE,
                                       bits[0],
                                       EGL_GREEN_SIZE,
                                       bits[1],
                                       EGL_BLUE_SIZE,
                                       bits[2],
                                       EGL_ALPHA_SIZE,
                                       bits[3],
                                       EGL_DEPTH_SIZE,
                                       bits[4],
                                       EGL_STENCIL_SIZE,
                                       bits[5],
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(gl.display, configAttributes, &config, 1, &count) || count < 1) return false;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    gl.context = eglCreateContext(gl.display, config, EGL_NO_CONTEXT, contextAttributes);
    if (gl.context == EGL_NO_CONTEXT) return false;
    // Current without any surface, so there is no default frame buffer to draw into, and the one
    // built below takes its place.
    if (!eglMakeCurrent(gl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, gl.context)) return false;

    glGenFramebuffers(1, &gl.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    glGenTextures(1, &gl.colour);
    glBindTexture(GL_TEXTURE_2D, gl.colour);
    // Null data only reserves the storage; its contents are undefined until something is drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.colour, 0);
    // One packed buffer holds both depth and stencil. OpenGL ES 2 has no combined attachment
    // point, so it is attached twice.
    glGenRenderbuffers(1, &gl.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.depthStencil);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gl.depthStencil);
    // Only the texture is unbound; the frame buffer stays bound for the library to draw into.
    glBindTexture(GL_TEXTURE_2D, 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}   // namespace

}   // namespace contract
