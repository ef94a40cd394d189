#include "ToolReportKey.h"

namespace service {

// A demo key made once for this service; the library carries the public half.
const char kToolReportPrivateKey[] =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIIEvgIBADANBgkqhkiG9w0BAQEFAASCBKgwggSkAgEAAoIBAQDEeI7FeOAJq4Gk\n"
    "FTLiWb1zGNSmwkJvmdWY7zq7pAJeXIdB9mh36nqu/eko2oNaGd1f6ctoQGfiC/0p\n"
    "RzeldufU9IKd9/GNz79Y8CsF/vJfirTxO3krARcSbjWApc26Cf24/9N8pDTDkTOu\n"
    "kpRSQBNgYmMsDidSA1ohVjZfDAaHHDhXokDx+BSUyDQtg3S/uKb8AIZv+a7mDnQ0\n"
    "ByJc/TgGNOeYDIeaPuVD5nraAsdS/doChDQlplz1uvoK9glSjs+pyELON+0VCHKP\n"
    "+DhbQgIGNEGbc924lhrLZKAzHIUjLlkaKlzDOyc2nyVGMRGACv1endDT+Kwy4bB+\n"
    "bnk8YL/xAgMBAAECggEABOBbpc/XWrIWroaGq+rPipPpEkcDzF6QeEJmzim209X+\n"
    "1u6pXuGTYDTF5NlQlYvLDHKCdZDUqz4CL3Q4r7sM68KSW96fsJYBkTDr1nMim6e3\n"
    "ED46RoyZQKA65HmpCqctFJqH6qHuO9TmqBx0ATsdKAElJj6nL/BMnEN2J8OGBXQt\n"
    "EI+Hxzybm/WcQAhiR0xRP+byHdnsHx5l3jPvkyPyZudYude9PqHcsffIwTAIPZO9\n"
    "vRepGSvhCl0xBC/gLxB/8a/ktWQHn9e6ve4RCcizGrg3LtGSJJrhOwDpiSdNhRtg\n"
    "Q7JBAPiEVfGggvSznoZuTcM2xpRjyLCaRoSYaS0uAQKBgQDyi8bUlsvz85ft8V5B\n"
    "DK7iEfyC3JnbEP8SlG8UjR+j71UNSpNxwMQbtEPMl4KZsm64OBWbbiPWyUtbO7Ms\n"
    "TLtiWFQRgERKmQbym9BSxVOXIsYijmNEKHGfVtg4X2OL+N6Z8dh/gaK+rPjnjElB\n"
    "d2BmkkChTQKnnltXBfo6KUfa8QKBgQDPXoBsX4StthDnInORbjVMFu/YuKXYvnQC\n"
    "SyuTHxV2NeD0JHD8c+SdKsHnzoFKjGXFD3qqSpD9T+ibMHYDS6KE/ook3bOUBoEp\n"
    "cp88bK4B2WfheGXtFcZvAEzRQxNNau7M78cZ80Z7jDFpkD6ixVGtDpRNZy7uwC0y\n"
    "1YuwDRU1AQKBgQCi4lPI+OxHDFP/q5TMwqO/lqyphVSd1bA23hArEQsqoNPRdT/H\n"
    "qNkKcekGQMmoRjgs5x07oJ/Y4p4EyvbszSsaRI9QoX87ScFstE8XBwW3/dZp5o2r\n"
    "fC2yADR8xzKnEZ8Ma2olVv3gZ3FQrtmTaYQH3jghGwKpZqOYsZ716DslQQKBgF2C\n"
    "nuS/2gO/czXXSkgNa4lJWpTfByKLF6MlJJwuSy5IM43ElRKybCgXbONMMu9cClRn\n"
    "m4gJIgKosxqwKrdntvzED6V6OA2LNVlsb7P+yiTZVcfN1CCqThYmC33eAmlJzC+r\n"
    "/JuOIX17BZk1y5j449DnHyccXYSaMoeW1mvoKmUBAoGBANA5Bod3x/VOfQ6D2twl\n"
    "R733DVCYVh5Pfy+MmbJf1P+8OVIFxbscq0bR3ABC++y744M5sIg/bYqdTX1vGvxR\n"
    "p7oZjH4YZMe4UtuuTPmrQtdCy9jjG77lLtbBa/0sZwEariK8GXYgwRg1jU/vVZaX\n"
    "tWGO2ErSh8Nv2douQUdxuDc2\n"
    "-----END PRIVATE KEY-----\n";

}  // namespace service
