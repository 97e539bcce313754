// Page entry. The application shell replaces this placeholder screen as it grows.
import "@/theme/index.css";
const root = document.getElementById("root");
if (root) {
  root.textContent = "";
  const heading = document.createElement("h1");
  heading.textContent = "Korvinel Gaming POS";
  heading.setAttribute("data-testid", "text-app-ready");
  root.appendChild(heading);
}
