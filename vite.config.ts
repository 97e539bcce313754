import { fileURLToPath } from "node:url";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { defineConfig } from "vite";

const webRoot = fileURLToPath(new URL("./web", import.meta.url));

export default defineConfig({
  root: webRoot,
  plugins: [react(), tailwindcss()],
  resolve: { alias: { "@": webRoot } },
  server: { port: 5173, strictPort: true },
  build: {
    outDir: fileURLToPath(new URL("./dist", import.meta.url)),
    emptyOutDir: true,
    assetsInlineLimit: 0,
    // The page is served from memory by the host, not over a network, so a
    // large chunk costs no download; the largest one (the country, state and
    // city list that setup loads on demand) is about 9 MB. Above this limit
    // the build still warns.
    chunkSizeWarningLimit: 12288,
  },
});
