/*
 * Runs helper servers as child processes whose lifetime is tied to a C++ object. Both server
 * classes own a ChildProcess, wait until the server can be used and then build addresses from its
 * port. The fault server chooses its own port and prints it as its first line, while nginx is
 * given a port in a generated configuration and is probed until it accepts. Start must succeed
 * before Url is of use, and destroying the object stops the child.
 */
#pragma once
// Loopback servers that a test starts itself and stops when it ends: Debian's nginx over a
// folder, and our fault server (tools/testserver/faultserver.py). Header-only so other suites
// can use them too.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_servers {

// A child process with its stdin and stdout on pipes. Closing stdin tells our servers to stop.
class ChildProcess {
public:
    ChildProcess() = default;
    // Two copies would close the same descriptors and signal the same process twice.
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    // The first argument must be a path, since posix_spawn does not search PATH. Start overwrites
    // the process id and both descriptors, so a running child has to be stopped first.
    bool Start(const std::vector<std::string>& args) {
        int in[2], out[2];
        // Close-on-exec keeps the parent's pipe ends out of the child. If the child held the write
        // end of its own stdin, it would never see that stdin close. The dup2 actions below clear
        // the flag on descriptors 0 and 1.
        if (pipe2(in, O_CLOEXEC) != 0) return false;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up the child's ends. While it held the write end of stdout, reading
        // would not report end of file after the child exits.
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
        // The descriptors are already stored, so after a failed spawn Stop still closes them. The
        // id is reset because its value is unspecified then.
        if (rc != 0) {
            pid_ = -1;
            return false;
        }
        return true;
    }

    // One line of the child's output, or "" after timeoutMs.
    std::string ReadLine(int timeoutMs) {
        std::string line;
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{stdout_, POLLIN, 0};
            // Waits in slices of 50 ms so the deadline is checked again even when the child stays
            // silent.
            if (poll(&p, 1, 50) <= 0) continue;
            char c;
            // Reads single bytes so that nothing after the line break is consumed. At end of file
            // an unfinished line is dropped.
            if (read(stdout_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line.push_back(c);
        }
        return "";
    }

    void Stop() {
        if (stdin_ >= 0) close(stdin_);
        if (stdout_ >= 0) close(stdout_);
        stdin_ = stdout_ = -1;
        // Makes a repeated Stop harmless and keeps -1 away from kill, where it would address every
        // process the user may signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {  // up to 5 s, then for good
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid_, SIGKILL);
        // Collects the killed child, which would otherwise stay behind as a zombie.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
};

// A loopback port that nothing listens on (bound, then closed).
inline int UnusedPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which asks the kernel for a free one; getsockname then
    // tells which it was. Another process can take it once the socket is closed.
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

inline bool Accepts(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(s);
    return ok;
}

inline std::string FindPython() {
    for (const char* p : {"/usr/bin/python3", "/usr/local/bin/python3"})
        if (access(p, X_OK) == 0) return p;
    return "";
}

class FaultServer {
public:
    // Empty error when it runs.
    std::string Start() {
        std::string python = FindPython();
        if (python.empty()) return "no python3 found";
        std::string script = std::string(BEATROLL_SOURCE_DIR) + "/tools/testserver/faultserver.py";
        if (!process_.Start({python, script, "--lifetime", "280"})) return "cannot start " + script;
        std::string line = process_.ReadLine(10000);
        if (line.empty()) return "the fault server did not report its port";
        port_ = std::stoi(line);
        return "";
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    ChildProcess process_;
    int port_ = 0;
};

// nginx serving root on a loopback port, with its own prefix folder for logs and temp files.
class NginxServer {
public:
    std::string Start(const std::filesystem::path& root, const std::filesystem::path& work) {
        const char* binary = "/usr/sbin/nginx";
        if (access(binary, X_OK) != 0) return "nginx is not installed (scripts/setup installs it)";
        std::filesystem::create_directories(work);
        // Each attempt takes a new port, because the last one may have been claimed before nginx
        // could bind it.
        for (int attempt = 0; attempt < 3; ++attempt) {
            port_ = UnusedPort();
            std::string w = work.string();
            std::ofstream conf(work / "nginx.conf");
            // Without a daemon or a master process, nginx stays the very process that was spawned,
            // so Stop signals the right one.
            conf << "daemon off;\nmaster_process off;\nworker_processes 1;\npid " << w << "/nginx.pid;\n"
                 << "error_log " << w << "/error.log warn;\n"
                 << "events { worker_connections 64; }\n"
                 << "http {\n  access_log off;\n"
                 << "  client_body_temp_path " << w << "/body;\n  proxy_temp_path " << w << "/proxy;\n"
                 << "  fastcgi_temp_path " << w << "/fastcgi;\n  uwsgi_temp_path " << w << "/uwsgi;\n"
                 << "  scgi_temp_path " << w << "/scgi;\n"
                 << "  types { audio/mpeg mp3; text/csv csv; application/octet-stream bin; }\n"
                 << "  server { listen 127.0.0.1:" << port_ << "; root " << root.string() << "; }\n}\n";
            // Flushes the configuration to disk before nginx reads it.
            conf.close();
            // Ends the child of an earlier attempt, whose id Start would overwrite.
            process_.Stop();
            if (!process_.Start({binary, "-p", w, "-c", w + "/nginx.conf", "-e", w + "/error.log"}))
                return "cannot start nginx";
            for (int i = 0; i < 100; ++i) {  // up to 5 s
                if (Accepts(port_)) return "";
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return "nginx did not start; see " + (work / "error.log").string();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    ChildProcess process_;
    int port_ = 0;
};

}  // namespace testing_servers
