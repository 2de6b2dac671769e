// A whole product list (190,000 products, about 39 MiB) answered to a page: where the
// host's time goes between the page's call and the engine getting the answer. Prints
// figures; not a test.
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "webhost/bind.hpp"
#include "webhost/bridge.hpp"
#include "webhost/json_encode.hpp"
#include "webhost/json_write.hpp"

namespace {

double ms(const std::function<void()>& is) {
  auto bas = std::chrono::steady_clock::now();
  is();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bas).count();
}

// A catalogue as the label program stores it: Turkish names, quotes in some.
std::string katalog(int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) {
    if (i) s += ',';
    s += R"({"id":"u)" + std::to_string(i) + R"(","barkod":"869)" + std::to_string(100000000 + i) +
         R"(0","ad":"Süzme yoğurt \"Ege Çiftliği\" )" + std::to_string(250 + i % 8 * 125) +
         R"( g","fiyat":)" + std::to_string(9 + i % 4900) + R"(.9,"birim":"g","miktar":500,"raf":"A-)" +
         std::to_string(i % 40) + R"(","kategori":"Süt ürünleri","adet":1,"fiyatTarih":1767225600000,"basildi":1767225600500})";
  }
  s += ']';
  return s;
}

}  // namespace

int main() {
  const std::string metin = katalog(190000);
  std::printf("document: %.1f MiB\n", metin.size() / 1048576.0);

  vn::Yanit y;
  std::printf("%-46s %8.0f ms\n", "result encoded ({metin, surum, ...})", ms([&] {
                nlohmann::json j = nlohmann::json::object();
                j["metin"] = metin;
                j["surum"] = "abc";
                j["yerel"] = false;
                y = vn::encodeResult(j);
              }));
  std::string ileti;
  std::printf("%-46s %8.0f ms\n", "answer message built", ms([&] { ileti = vn::yanitIletisi(7, y.metin); }));

  std::mutex kilit;
  vn::BindingTable tablo;
  // As the versioned read answers: the document kept raw beside the small object.
  auto [bound, err] = vn::makeBound([&metin](const std::string&) {
    vn::Yanit y = vn::encodeJson(nlohmann::json{{"surum", "abc"}, {"yerel", false}});
    if (vn::utf8Gecerli(metin)) {
      y.uyeAdi = "metin";
      y.uyeMetni = metin;
    }
    return y;
  });
  tablo["vnVeriSurumlu"] = bound;
  vn::MesajSonucu r;
  std::printf("%-46s %8.0f ms\n", "whole call, document raw (incl. its copy)", ms([&] {
                r = vn::mesajIsle(kilit, tablo, R"({"id":7,"method":"vnVeriSurumlu","params":["urunler"]})", nullptr, true);
              }));
  std::string satir;
  std::printf("%-46s %8.0f ms\n", "development relay line (escaped once)", ms([&] {
                satir = "{\"islem\":\"ileti\",\"metin\":";
                vn::jsonMetniEkle(satir, *r.ileti);
                satir += "}\n";
              }));
  std::printf("answer %.1f MiB, relay line %.1f MiB\n", r.ileti->size() / 1048576.0, satir.size() / 1048576.0);
  std::string saved = R"({"id":8,"method":"vnVeriYaz","params":["urunler",)" + nlohmann::json(metin).dump() + "]}";
  std::printf("%-46s %8.0f ms\n", "save call decoded (whole list as argument)", ms([&] {
                vn::rpcMessage m;
                (void)vn::decodeRpcMessage(saved, m);
              }));
  return 0;
}
