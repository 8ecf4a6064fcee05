// SPDX-License-Identifier: MIT
// TLS peer verification stays on: a server with a certificate that no trusted
// authority signed is refused before any answer is read.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <thread>

#include "engine/http/HttpClient.h"
#include "tests/webapi/PumpUntilDone.h"

namespace {

using engine::http::HttpError;
using engine::http::HttpRequest;

// Runs an HTTPS server with a self-signed certificate on a second thread while the test thread
// drives the client against it, and expects the connection to fail. The deleters tie the OpenSSL
// key and certificate to unique_ptr, and SelfSigned fills in and signs the certificate. The server
// is stopped and its thread joined before the results are checked.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};

// A self-signed certificate for 127.0.0.1, valid for an hour.
std::unique_ptr<X509, CertFree> SelfSigned(EVP_PKEY* key) {
    std::unique_ptr<X509, CertFree> cert(X509_new());
    // The version field counts from zero, so 2 means X.509 version 3.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting a minute in the past keeps the certificate from being not yet valid at the moment
    // it is used.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, which makes it self-signed. Signing comes last because
    // the signature covers the fields set above.
    X509_set_issuer_name(cert.get(), name);
    X509_sign(cert.get(), key, EVP_sha256());
    return cert;
}

TEST(HttpClientTls, RefusesAServerWhoseCertificateIsNotTrusted) {
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    ASSERT_TRUE(key);
    auto cert = SelfSigned(key.get());
    httplib::SSLServer server(cert.get(), key.get());
    ASSERT_TRUE(server.is_valid());
    server.Get("/secret", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("reached", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread listener([&server] { server.listen_after_bind(); });

    auto client = engine::http::CreateCurlHttpClient();
    HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(port) + "/secret";
    request.timeoutSeconds = 20;
    auto handle = client->Send(request);
    // Kept in a variable and asserted after the join: an ASSERT that returned here would destroy a
    // joinable std::thread and terminate the process.
    const bool done = velmara_test::PumpUntilDone(*client, handle);
    server.stop();
    listener.join();

    ASSERT_TRUE(done);
    EXPECT_EQ(handle.Error(), HttpError::Network);
    EXPECT_EQ(handle.StatusCode(), 0);
    EXPECT_EQ(handle.Body(), "");
    // A refused connection would also give Network and status 0; the text shows that the
    // certificate was the cause.
    EXPECT_NE(handle.ErrorText().find("certificate"), std::string::npos) << handle.ErrorText();
}

}  // namespace
