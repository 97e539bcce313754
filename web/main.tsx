import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "@/theme/index.css";
import { App } from "@/app/App";
import { installBeforeClose } from "@/app/beforeClose";
import { RenderErrorBoundary } from "@/app/RenderErrorBoundary";

installBeforeClose();

const root = document.getElementById("root");
if (root) {
  createRoot(root).render(
    <StrictMode>
      <RenderErrorBoundary>
        <App />
      </RenderErrorBoundary>
    </StrictMode>,
  );
}
